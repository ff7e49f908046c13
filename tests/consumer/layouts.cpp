#include "quillet/embedded/consumer/config_json.h"
#include "quillet/embedded/one_name/config_json.h"
#include "quillet/embedded/settings/config_json.h"
#include "quillet/embedded/strings/interface_txt.h"
#include "quillet/embedded/texts/generated/generated_txt.h"
#include "quillet/embedded/texts/sub/subfolder_txt.h"

#include "Embedded.h"

// The program's config.json beside the library's, which the library shares; a text an
// INTERFACE library hands on; a file made during the build; a call made in a subfolder.
bool CheckLayouts()
{
    bool good = HoldsFile(consumer::config_json, "app/config.json");
    good = HoldsFile(one_name::config_json, "app/config.json") && good;
    good = HoldsFile(settings::config_json, "lib/config.json") && good;
    good = CheckLibraryConfig() && good;
    good = HoldsFile(strings::interface_txt, "interface.txt") && good;
    good = HoldsFile(texts::generated::generated_txt, "generated.in") && good;
    return HoldsFile(texts::sub::subfolder_txt, "subfolder.txt") && good;
}
