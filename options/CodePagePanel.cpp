// The page's list of code pages: the rows of the core's table that have a title, the
// double-byte ones first, as the page reads them on every system.
#include "CodePages.h"
#include "quillet/CodePageTable.h"

namespace quillet::cli {

std::string ListOfNumbers(const std::vector<std::string>& numbers, std::string_view lastJoin) {
  std::string list;
  for (std::size_t at = 0; at < numbers.size(); ++at) {
    list += at == 0 ? "" : at + 1 == numbers.size() ? lastJoin : ", ";
    list += numbers[at];
  }
  return list;
}

std::string_view CodePagePanelEntries() {
  static const std::string kEntries = [] {
    std::string entries = "0: single-byte (UTF-8 with a prefix)";
    for (const bool doubleByte : {true, false}) {
      for (const CodePageRow& row : CodePageRows()) {
        if (row.title != nullptr && row.IsDoubleByte() == doubleByte) {
          entries.append("|").append(std::to_string(row.number)).append(": ").append(row.title);
        }
      }
    }
    return entries;
  }();
  return kEntries;
}

std::string_view CodePagePanelNote() {
  static const std::string kNote = [] {
    std::vector<std::string> unread;
    for (const CodePageRow& row : CodePageRows()) {
      if (row.title != nullptr && !row.BrowserHasIt()) {
        unread.push_back(std::to_string(row.number));
      }
    }
    std::string note =
        "A typed text is UTF-8. With a prefix a file's characters are read in its code page "
        "as the browser maps them to Unicode, which it does for all of these";
    if (!unread.empty()) {
      note.append(" but ").append(ListOfNumbers(unread, " and "));
    }
    return note.append(".");
  }();
  return kNote;
}

}  // namespace quillet::cli
