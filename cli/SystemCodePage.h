// SystemCodePage: the system's own mapping between a code page and Unicode, which a Unicode
// literal of a code page's text is made with and which --decode writes such a literal's text
// back with: iconv's on POSIX, MultiByteToWideChar's and WideCharToMultiByte's on Windows.
// Used by main.
#pragma once

#include <memory>
#include <string>

#include "quillet/CodePageText.h"

namespace quillet::cli {

class SystemCodePage : public CodePageReading, public CodePageWriting {};

// The mapping of code page `number` as --codepage took it (0, on Windows, the ANSI code
// page); none, with `problem` saying why in a few words, when the system has none.
[[nodiscard]] std::unique_ptr<SystemCodePage> OpenCodePage(unsigned number, std::string& problem);

}  // namespace quillet::cli
