// The array form's elements: the code units of the value, whatever pieces it comes in.
#include <gtest/gtest.h>

#include <string>

#include "internal/ArrayElements.h"

namespace quillet {
namespace {

std::string ElementsOf(LiteralPrefix prefix, const std::string& value, std::size_t cut) {
  ArrayElements elements(prefix, true);
  std::string out;
  elements.Put(value.substr(0, cut), out);
  elements.Put(value.substr(cut), out);
  elements.Finish(out);
  return out;
}

// Cut at every point, as the decoder's blocks may cut it, the value gives the same elements.
TEST(ArrayElements, GivesTheCodeUnitsOfTheValueWhereverItIsCut) {
  struct Row {
    const char* condition;
    LiteralPrefix prefix;
    std::string value;
    std::string elements;
  };
  const Row rows[] = {
      {"char: every byte a character literal", LiteralPrefix::kNone, "a'\xE9\n",
       "'a', '\\'', '\\351', '\\n',\r\n0\r\n"},
      {"u: a pair of UTF-16 units past U+FFFF", LiteralPrefix::kUtf16, "\xC3\xA9\xF0\x9F\x98\x80",
       "0xE9, 0xD83D, 0xDE00, 0\r\n"},
      {"U: code points", LiteralPrefix::kUtf32, "\xF0\x9F\x98\x80z", "0x1F600, 'z', 0\r\n"},
      {"u: a byte that starts no character is its own unit", LiteralPrefix::kUtf16, "a\xFF\x80z",
       "'a', 0xFF, 0x80, 'z', 0\r\n"},
      {"u: a character cut short by another", LiteralPrefix::kUtf16,
       "\xE2\x82"
       "a\xE2\x82\xAC",
       "0xE2, 0x82, 'a', 0x20AC, 0\r\n"},
      {"U: a character cut short by the end", LiteralPrefix::kUtf32, "a\xF0\x9F\x98",
       "'a', 0xF0, 0x9F, 0x98, 0\r\n"},
  };
  for (const Row& row : rows) {
    for (std::size_t cut = 0; cut <= row.value.size(); ++cut) {
      SCOPED_TRACE(std::string(row.condition) + ", cut at " + std::to_string(cut));
      EXPECT_EQ(ElementsOf(row.prefix, row.value, cut), row.elements);
    }
  }
}

}  // namespace
}  // namespace quillet
