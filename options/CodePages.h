// CodePages: what --codepage=N means on the system quillet-cli runs on, and the code page it
// takes without the option. Used by CommandLine.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quillet/LeadBytes.h"

namespace quillet::cli {

// The lead bytes of code page N, or, when the program cannot take it, why not.
struct CodePage {
  unsigned number = 0;
  std::optional<LeadBytes> leadBytes;
  std::string problem;  // without leadBytes: "unknown code page '1234' (...)"
};

// On Windows the system decides (0 is its ANSI code page); elsewhere a table of the Windows
// and DOS code pages of one byte a character and of the double-byte ones.
[[nodiscard]] CodePage CodePageNumbered(unsigned long long number);

// What a value that is no number at all is told.
[[nodiscard]] std::string NotACodePage(const std::string& text);

// Without --codepage: the system's ANSI code page on Windows, single-byte elsewhere.
[[nodiscard]] LeadBytes DefaultLeadBytes();

// What the help says of --codepage after its summary, and the usage's line on the default.
[[nodiscard]] std::string_view CodePageDescription();
extern const char kDefaultCodePageNote[];

// The page's list of code pages, as its panel entries are written, and the note under it.
[[nodiscard]] std::string_view CodePagePanelEntries();
[[nodiscard]] std::string_view CodePagePanelNote();

// "932, 936 or 949": numbers joined by commas, the last two by `lastJoin`.
[[nodiscard]] std::string ListOfNumbers(const std::vector<std::string>& numbers,
                                        std::string_view lastJoin);

}  // namespace quillet::cli
