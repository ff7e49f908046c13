// CodePages without Windows: there is no system to ask, so the code pages taken are those of
// the core's table.
#include "CodePages.h"
#include "quillet/CodePageTable.h"

namespace quillet::cli {

namespace {

// "932, 936, 949, 950 or 1361"
std::string DoubleByteNumbers() {
  std::vector<std::string> numbers;
  for (const CodePageRow& row : CodePageRows()) {
    // Rows without a title count too, unlike in CodePagePanelEntries.
    if (row.IsDoubleByte()) {
      numbers.push_back(std::to_string(row.number));
    }
  }
  return ListOfNumbers(numbers, " or ");
}

}  // namespace

std::string_view CodePageDescription() {
  // Built once, on the first call; being static, it outlives the view returned.
  static const std::string kDescription =
      ": 0 (single-byte, the default), a single-byte Windows or DOS code page (1250 to 1258, "
      "874, 437, 850, 866, ...), or the double-byte " +
      DoubleByteNumbers();
  return kDescription;
}

const char kDefaultCodePageNote[] = "Without --codepage every byte is a character of its own.\n";

CodePage CodePageNumbered(unsigned long long number) {
  if (number == 0) {
    return {0, LeadBytes(), {}};
  }
  // Checked before the cast, which could otherwise wrap: with a 32-bit unsigned, 4294968548 would
  // become 1252 and be taken.
  if (number <= 65535) {
    if (const CodePageRow* row = FindCodePageRow(static_cast<unsigned>(number))) {
      return {row->number, row->Leads(), {}};
    }
  }
  // Reached by a number above 65535 and by one without a row; the absent lead bytes mark the
  // failure.
  return {0, std::nullopt, NotACodePage(std::to_string(number))};
}

std::string NotACodePage(const std::string& text) {
  return "unknown code page '" + text +
         "' (0, a single-byte Windows or DOS code page such as 1252, 1251 or 437, or the "
         "double-byte " +
         DoubleByteNumbers() + ")";
}

// The same value as for --codepage=0, so leaving the option out changes no lead bytes.
LeadBytes DefaultLeadBytes() { return LeadBytes(); }

}  // namespace quillet::cli
