// CodePages without Windows: there is no system to ask, so the Windows and DOS code pages
// that keep ASCII and give every byte a character of its own are listed here, and the
// double-byte ones come from the core's table.
#include <algorithm>
#include <iterator>

#include "CodePages.h"

namespace quillet::cli {

namespace {

constexpr unsigned kSingleByte[] = {
    // DOS (OEM)
    437, 720, 737, 775, 850, 852, 855, 857, 858, 860, 861, 862, 863, 864, 865, 866, 869,
    // Windows (ANSI); 874 is the Thai one of both
    874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258};

constexpr char kChoices[] =
    "(0, a single-byte Windows or DOS code page such as 1252, 1251 or 437, or the double-byte "
    "932, 936, 949, 950 or 1361)";

}  // namespace

const std::string_view kCodePageDescription =
    ": 0 (single-byte, the default), a single-byte Windows or DOS code page (1250 to 1258, "
    "874, 437, 850, 866, ...), or the double-byte 932, 936, 949, 950 or 1361";

const char kDefaultCodePageNote[] = "Without --codepage every byte is a character of its own.\n";

CodePage CodePageNumbered(unsigned long long number) {
  if (number == 0 ||
      std::find(std::begin(kSingleByte), std::end(kSingleByte), number) != std::end(kSingleByte)) {
    return {static_cast<unsigned>(number), LeadBytes(), {}};
  }
  if (number <= 65535) {
    if (const std::optional<LeadBytes> leadBytes =
            LeadBytes::ForDoubleByteCodePage(static_cast<unsigned>(number))) {
      return {static_cast<unsigned>(number), leadBytes, {}};
    }
  }
  return {0, std::nullopt, NotACodePage(std::to_string(number))};
}

std::string NotACodePage(const std::string& text) {
  return "unknown code page '" + text + "' " + kChoices;
}

LeadBytes DefaultLeadBytes() { return LeadBytes(); }

}  // namespace quillet::cli
