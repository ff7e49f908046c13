// Utf8: each kind of byte sequence that is not UTF-8 found at its offset, however the text is
// cut into pieces, and every well-formed character read whole.
#include "quillet/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quillet {
namespace {

// The tests feed Utf8Check a table of broken texts and then a string of the scalar values in
// order, and hold ReadUtf8 and AppendUtf8 to the same encoding. Checked does the feeding: it cuts
// a text into pieces, calls Feed on each in order and Finish once at the end, and hands back the
// verdict with the check itself, so that a test can ask where the problem lies and what it is
// called. Offsets count bytes from the start of the whole text, not of the piece.
struct InvalidRow {
  std::string_view text;
  std::uint64_t at;
  std::string_view problem;
};

// The offset is that of the first byte of the bad character, not of the byte that gives it away.
// In the last row two bytes, four bytes, a blank, eight digits and a blank come before the lone
// lead byte: 2 + 4 + 1 + 8 + 1 = 16. The literal with "a" on its own line is split because a hex
// escape would otherwise take the "a" as another digit.
const InvalidRow kInvalidRows[] = {
    {"ab\x80", 2, "a continuation byte where a character must start"},
    {"\xC3\xA9\xBF", 2, "a continuation byte where a character must start"},
    {"a\xC0\xAF", 1, "an overlong encoding"},
    {"\xC1\xBF", 0, "an overlong encoding"},
    {"\xE0\x9F\xBF", 0, "an overlong encoding"},
    {"xy\xF0\x8F\xBF\xBF", 2, "an overlong encoding"},
    {"\xED\xA0\x80", 0, "a surrogate"},
    {"\xED\xBF\xBF", 0, "a surrogate"},
    {"\xF4\x90\x80\x80", 0, "a value above U+10FFFF"},
    {"\xF5\x80\x80\x80", 0, "a value above U+10FFFF"},
    {"\xF8", 0, "a byte that UTF-8 never uses"},
    {"\xFF", 0, "a byte that UTF-8 never uses"},
    {"\xE2\x82"
     "a",
     0, "a character cut short"},
    {"\xF0\x9F\x98\xC3\xA9", 0, "a character cut short"},
    {"abc\xE2\x82", 3, "a character cut short by the end of the text"},
    {"\xF0", 0, "a character cut short by the end of the text"},
    {"\xC3\xA9\xF4\x8F\xBF\xBF 12345678 \xC2", 16, "a character cut short by the end of the text"},
};

// The first invalid place, when `text` comes cut at `split` and then at every byte after.
std::pair<bool, Utf8Check> Checked(std::string_view text, std::size_t split, bool byteByByte) {
  Utf8Check check;
  bool good = check.Feed(text.substr(0, split));
  // Without byteByByte the step is the whole length, so the rest goes in as one piece and the loop
  // ends; with the split at the end it does not run at all.
  for (std::size_t at = split; at < text.size(); at += byteByByte ? 1 : text.size()) {
    // Feed stands before && so that it is called even after a failure: the bytes that follow must
    // not move the offset or the problem already found.
    good = check.Feed(text.substr(at, byteByByte ? 1 : text.size())) && good;
  }
  good = check.Finish() && good;
  return {good, check};
}

TEST(Utf8Check, FindsEachProblemAtItsOffsetWhereverTheTextIsCut) {
  for (const InvalidRow& row : kInvalidRows) {
    // Both ends count: split 0 begins with an empty piece, and the full length puts the whole text
    // into the first one. "ab\x80" is thus cut at 0, 1, 2 and 3.
    for (std::size_t split = 0; split <= row.text.size(); ++split) {
      for (const bool byteByByte : {false, true}) {
        const auto [good, check] = Checked(row.text, split, byteByByte);
        ASSERT_FALSE(good) << ::testing::PrintToString(row.text);
        EXPECT_EQ(check.InvalidAt(), row.at) << ::testing::PrintToString(row.text) << " " << split;
        EXPECT_EQ(std::string(check.Problem()), row.problem)
            << ::testing::PrintToString(row.text) << " " << split;
      }
    }
  }
}

TEST(Utf8Check, TakesEveryCharacterAndTheirLimits) {
  std::string every;
  for (char32_t value = 0; value <= 0x10FFFF; ++value) {
    // Surrogates have no UTF-8 form, so the string goes straight from U+D7FF to U+E000.
    if (value >= 0xD800 && value <= 0xDFFF) {
      continue;
    }
    // Written here by the formula, so that the check is not held to itself.
    if (value < 0x80) {
      every += static_cast<char>(value);
    } else if (value < 0x800) {
      every += {static_cast<char>(0xC0 | value >> 6), static_cast<char>(0x80 | (value & 0x3F))};
    } else if (value < 0x10000) {
      // The shift binds tighter than & and |. For 0x20AC the bytes are 0xE0 | 2, 0x80 | 0x02 and
      // 0x80 | 0x2C, that is E2 82 AC.
      every +=
          {static_cast<char>(0xE0 | value >> 12), static_cast<char>(0x80 | (value >> 6 & 0x3F)),
           static_cast<char>(0x80 | (value & 0x3F))};
    } else {
      every +=
          {static_cast<char>(0xF0 | value >> 18), static_cast<char>(0x80 | (value >> 12 & 0x3F)),
           static_cast<char>(0x80 | (value >> 6 & 0x3F)), static_cast<char>(0x80 | (value & 0x3F))};
    }
  }
  // Seven shares no factor with the lengths 2, 3 and 4, so within a run of characters of one
  // length the cuts move through each position in the character.
  for (const std::size_t piece : {every.size(), std::size_t{7}, std::size_t{1}}) {
    Utf8Check check;
    bool good = true;
    for (std::size_t at = 0; at < every.size(); at += piece) {
      good = check.Feed(std::string_view(every).substr(at, piece)) && good;
    }
    ASSERT_TRUE(check.Finish() && good)
        << "pieces of " << piece << ": " << check.Problem() << " at " << check.InvalidAt();
  }
  // And ReadUtf8 gives each character back.
  std::size_t at = 0;
  char32_t expected = 0;
  while (at < every.size()) {
    const Utf8Character character =
        ReadUtf8(reinterpret_cast<const unsigned char*>(every.data()) + at, every.size() - at);
    ASSERT_EQ(character.kind, Utf8Character::Kind::kCharacter) << at;
    ASSERT_EQ(character.codePoint, expected);
    at += character.length;
    // The step over the surrogates mirrors the one made when the string was built.
    expected = expected == 0xD7FF ? 0xE000 : expected + 1;
  }
}

TEST(ReadUtf8, SaysWhenTheBytesAtHandEndInsideACharacter) {
  const auto* bytes = reinterpret_cast<const unsigned char*>("\xF0\x9F\x98\x80");
  for (std::size_t available = 1; available < 4; ++available) {
    EXPECT_EQ(ReadUtf8(bytes, available).kind, Utf8Character::Kind::kCut) << available;
  }
  EXPECT_EQ(ReadUtf8(bytes, 4).codePoint, U'\U0001F600');
}

TEST(AppendUtf8, WritesEachLengthAtItsLimits) {
  // The first row gives its length because a string_view made from the bare literal would stop at
  // the zero byte and be empty.
  const struct {
    char32_t codePoint;
    std::string_view bytes;
  } rows[] = {
      {0x00, std::string_view("\0", 1)},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& row : rows) {
    std::string bytes;
    AppendUtf8(row.codePoint, bytes);
    EXPECT_EQ(bytes, row.bytes) << static_cast<unsigned>(row.codePoint);
  }
  EXPECT_TRUE(IsScalarValue(0xD7FF));
  EXPECT_FALSE(IsScalarValue(0xD800));
  EXPECT_FALSE(IsScalarValue(0xDFFF));
  EXPECT_TRUE(IsScalarValue(0xE000));
  EXPECT_TRUE(IsScalarValue(0x10FFFF));
  EXPECT_FALSE(IsScalarValue(0x110000));
}

}  // namespace
}  // namespace quillet
