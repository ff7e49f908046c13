#include "quillet/embedded/consumer/config_json.h"
#include "quillet/embedded/one_name/config_json.h"
#include "quillet/embedded/settings/config_json.h"
#include "quillet/embedded/strings/interface_txt.h"
#include "quillet/embedded/texts/aligned/random_bin.h"
#include "quillet/embedded/texts/generated/generated_txt.h"
#include "quillet/embedded/texts/sub/subfolder_txt.h"

#include <cstdint>
#include <cstdio>

#include "Embedded.h"

// The program's config.json beside the library's, which the library shares; a text an
// INTERFACE library hands on; a file made during the build; an aligned array; a call made in
// a subfolder.
bool CheckLayouts()
{
    bool good = HoldsFile(consumer::config_json, "app/config.json");
    good = HoldsFile(one_name::config_json, "app/config.json") && good;
    good = HoldsFile(settings::config_json, "lib/config.json") && good;
    good = CheckLibraryConfig() && good;
    good = HoldsFile(strings::interface_txt, "interface.txt") && good;
    good = HoldsFile(texts::generated::generated_txt, "generated.in") && good;
    good = HoldsFile(texts::aligned::random_bin, "random.bin") && good;
    const bool aligned = reinterpret_cast<std::uintptr_t>(texts::aligned::random_bin) % 64 == 0;
    std::printf("%s random.bin at a 64-byte boundary\n", aligned ? "ok  " : "FAIL");
    return HoldsFile(texts::sub::subfolder_txt, "subfolder.txt") && aligned && good;
}
