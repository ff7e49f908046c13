// Targets: the words of --target, written from the compilers' table, so that its help and the
// page's list say the limits the conversion keeps.
#pragma once

#include <string_view>

namespace quillet::cli {

// What the help says of --target after its summary.
[[nodiscard]] std::string_view TargetDescription();
// The page's list of targets, as its panel entries are written, the default first.
[[nodiscard]] std::string_view TargetPanelEntries();

}  // namespace quillet::cli
