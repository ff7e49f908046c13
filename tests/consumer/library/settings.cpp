#include "quillet/embedded/one_name/config_json.h"
#include "quillet/embedded/settings/config_json.h"

#include "Embedded.h"

// The library's own config.json, which the program's of the same name must not replace.
bool CheckLibraryConfig()
{
    return HoldsFile(settings::config_json, "lib/config.json") && HoldsFile(one_name::config_json, "lib/config.json");
}
