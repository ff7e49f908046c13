// Documents: what quillet-cli says of itself, all written from its Options: the usage, the
// help, the manual page, the completions of bash, zsh and fish, and the page's options panel.
#pragma once

#include <string>
#include <string_view>

namespace quillet::cli {

// The synopsis: `program` and the options, lines of at most `width` columns, each line after
// the first of a form indented under the first option.
[[nodiscard]] std::string Synopsis(std::string_view program, std::size_t width = 80);

// The synopsis as a usage error gives it, and the whole help.
[[nodiscard]] std::string Usage();
[[nodiscard]] std::string Help();

// The manual page, in roff, of the given version.
[[nodiscard]] std::string ManPage(std::string_view version);

[[nodiscard]] std::string BashCompletion();
[[nodiscard]] std::string ZshCompletion();
[[nodiscard]] std::string FishCompletion();

// The page's options panel, in HTML: the controls of the options it offers, by their groups.
[[nodiscard]] std::string PanelHtml();

}  // namespace quillet::cli
