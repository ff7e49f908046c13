// Documents: what quillet-cli says of itself, all written from its Options: the usage, the
// help, the read-mes' lists of options, the manual page, the completions of bash, zsh and fish, and
// the page's options panel.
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

// Each option with its value and all the help says of it, the words from the 25th column, lines
// of at most `width` columns: the help's list, and the Windows read-me's.
[[nodiscard]] std::string OptionList(std::size_t width);

// The README's table of options, in Markdown: each with its value and its summary.
[[nodiscard]] std::string OptionTable();

// The manual page, in roff, of the given version.
[[nodiscard]] std::string ManPage(std::string_view version);

[[nodiscard]] std::string BashCompletion();
[[nodiscard]] std::string ZshCompletion();
[[nodiscard]] std::string FishCompletion();

// The page's options panel, in HTML: the controls of the options it offers, by their groups.
[[nodiscard]] std::string PanelHtml();

}  // namespace quillet::cli
