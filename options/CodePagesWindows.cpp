// CodePages on Windows: the system tells what each code page is, as it does for the window,
// so every code page it has of one or two bytes a character is taken, and nothing else.
#include <windows.h>

#include "CodePages.h"

namespace quillet::cli {

namespace {

constexpr char kChoices[] =
    "(0 for the system's ANSI code page, or a single-byte or double-byte code page of this "
    "system such as 1252, 1251, 437 or 932)";

// The conversion reads and writes ASCII bytes (the backslash, the quote, the letters of the
// escapes): a code page whose bytes below 0x80 are other characters, as EBCDIC's are, would
// give a literal that means something else.
bool KeepsAscii(UINT number) {
  constexpr int kCount = 0x7F;
  char bytes[kCount];
  wchar_t characters[kCount];
  for (int i = 0; i < kCount; ++i) {
    bytes[i] = static_cast<char>(i + 1);
  }
  if (MultiByteToWideChar(number, MB_ERR_INVALID_CHARS, bytes, kCount, characters, kCount) !=
      kCount) {
    return false;
  }
  for (int i = 0; i < kCount; ++i) {
    if (characters[i] != static_cast<wchar_t>(i + 1)) {
      return false;
    }
  }
  return true;
}

// A code page's characters may be of one or two bytes; those of two start with the lead
// bytes the system reports.
CodePage FromSystem(UINT number, const std::string& name) {
  CPINFO info{};
  if (GetCPInfo(number, &info) == 0) {
    return {0, std::nullopt, "unknown code page '" + name + "': this system does not have it"};
  }
  if (!KeepsAscii(number)) {
    return {0, std::nullopt,
            "code page " + name +
                " does not keep ASCII in its bytes below 0x80; a C++ literal "
                "cannot be written in it"};
  }
  switch (info.MaxCharSize) {
    case 1:
      return {number, LeadBytes(), {}};
    case 2:
      return {number, LeadBytes::FromRangePairs(info.LeadByte), {}};
    default:
      return {0, std::nullopt,
              "code page " + name + " has characters of up to " + std::to_string(info.MaxCharSize) +
                  " bytes; only code pages of one or two bytes a character "
                  "can be taken"};
  }
}

}  // namespace

std::string_view CodePageDescription() {
  return ": any single-byte or double-byte code page of this system, such as 1252, 1251, 437, "
         "932, 936, 949, 950 or 1361; 0, the default, is the system's ANSI code page";
}

const char kDefaultCodePageNote[] =
    "Without --codepage the text is in the system's ANSI code page.\n";

CodePage CodePageNumbered(unsigned long long number) {
  if (number == 0) {
    return {0, DefaultLeadBytes(), {}};
  }
  if (number > 65535) {
    return {0, std::nullopt, NotACodePage(std::to_string(number))};
  }
  return FromSystem(static_cast<UINT>(number), std::to_string(number));
}

std::string NotACodePage(const std::string& text) {
  return "unknown code page '" + text + "' " + kChoices;
}

// A system whose ANSI code page is UTF-8 gives characters of up to four bytes; none of their
// bytes is ASCII, so they are kept whole when taken one byte at a time.
LeadBytes DefaultLeadBytes() {
  CPINFO info{};
  if (GetCPInfo(CP_ACP, &info) != 0 && info.MaxCharSize == 2) {
    return LeadBytes::FromRangePairs(info.LeadByte);
  }
  return LeadBytes();
}

}  // namespace quillet::cli
