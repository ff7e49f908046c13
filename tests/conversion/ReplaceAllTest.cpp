// ReplaceAll: its matching rules, its count, and character boundaries in double-byte code pages.
#include "ReplaceAll.h"

#include <gtest/gtest.h>

#include <new>

#include "AllocationFailure.h"
#include "TestTexts.h"

namespace quillet {
namespace {

using test::CodePage;

struct ReplaceRow {
  const char* condition;
  unsigned codePage;  // 0: single-byte
  // Built from plain literals in the table, so each of these views ends at its literal's first
  // NUL.
  std::string_view text;
  std::string_view pattern;
  std::string_view replacement;
  std::string_view expected;
  std::size_t count;
};

// The double-byte rows turn on which byte starts a character. In "\x95\x95\x5C" under 932 the
// second 0x95 is the trail byte of the first, so 0x5C stands alone and is doubled; in "\x95\x5C"
// it is itself the trail byte and stays.
const ReplaceRow kReplaceRows[] = {
    {"empty pattern matches nothing", 0, "abc", "", "x", "abc", 0},
    {"empty text", 0, "", "a", "b", "", 0},
    {"pattern that does not occur", 0, "abc", "x", "y", "abc", 0},
    {"pattern longer than the text", 0, "ab", "abc", "x", "ab", 0},
    {"every occurrence is replaced", 0, "a.b.c.", ".", "--", "a--b--c--", 3},
    {"whole text", 0, "abc", "abc", "x", "x", 1},
    {"occurrences do not overlap", 0, "aaa", "aa", "b", "ba", 1},
    {"back-to-back occurrences", 0, "aaaa", "aa", "b", "bb", 2},
    {"inserted text holding the pattern is not searched", 0, "aa", "a", "ba", "baba", 2},
    {"inserted text completing a match is not searched", 0, "ab", "a", "aa", "aab", 1},
    {"empty replacement removes", 0, "-a-b-", "-", "", "ab", 3},
    {"shorter replacement", 0, "xyzxyz", "xyz", "q", "qq", 2},
    {"two-byte pattern", 0, "a\r\nb\r\n", "\r\n", "|", "a|b|", 2},
    {"lone CR and LF are not CR LF", 0, "\r\n\r\r\n\n", "\r\n", "|", "|\r|\n", 2},
    {"bytes of 0x80 and above in a single-byte code page", 0, "\x95\x5C", "\\", "\\\\", "\x95\\\\",
     1},
    {"trail byte equal to the pattern is not matched", 932, "\x95\x5C", "\\", "\\\\", "\x95\x5C",
     0},
    {"trail byte 0x22 is not matched", 932, "\x81\x22", "\"", "\\\"", "\x81\x22", 0},
    {"byte after a double-byte character is matched", 932, "\x95\x5C\x5C", "\\", "\\\\",
     "\x95\x5C\\\\", 1},
    {"lead byte as a trail byte", 932, "\x95\x95\x5C", "\\", "\\\\", "\x95\x95\\\\", 1},
    {"CR after a lead byte is a trail byte", 932, "\x95\r\n", "\r\n", "|", "\x95\r\n", 0},
    {"lead byte at the end is a character", 932, "\\\x95", "\\", "\\\\", "\\\\\x95", 1},
    {"lead byte at the end matches on its own", 932, "a\x95", "\x95", "X", "aX", 1},
    {"pattern of a double-byte character", 932, "\x95\x5C\x95\x5C", "\x95\x5C", "X", "XX", 2},
    {"lead byte of another code page is a character", 932, "\xA0\x5C", "\\", "/", "\xA0/", 1},
    {"same bytes in a code page where they are a lead byte", 936, "\xA0\x5C", "\\", "/", "\xA0\x5C",
     0},
    {"trail byte '<' in Johab", 1361, "\x84<<", "<", "&lt;", "\x84<&lt;", 1},
};

TEST(ReplaceAll, ReplacesAsTheMatchingRulesSay) {
  for (const ReplaceRow& row : kReplaceRows) {
    SCOPED_TRACE(row.condition);
    const LeadBytes leadBytes = CodePage(row.codePage);
    // A copy, as ReplaceAll changes its argument in place and the row is only a view.
    std::string text(row.text);
    EXPECT_EQ(ReplaceAll(text, row.pattern, row.replacement, leadBytes), row.count);
    EXPECT_EQ(text, row.expected);
  }
}

TEST(ReplaceAll, LeavesTheTextAsItWasWhenItCannotGrow) {
  std::string text(1000, '\\');
  // Copied before allocations start to fail, since this copy needs a large block of its own.
  const std::string before = text;
  {
    const LargeAllocationsFail failing(1500);  // the 2000 bytes of the new text cannot be had
    EXPECT_THROW(ReplaceAll(text, "\\", "\\\\", LeadBytes()), std::bad_alloc);
  }
  EXPECT_EQ(text, before);
}

// The documented algorithm as it reads: step a character at a time and, at each match, move
// the rest of the text to fit the replacement. Quadratic, so for short texts only.
std::size_t ReplaceByMovingTheRest(std::string& text, std::string_view pattern,
                                   std::string_view replacement, const LeadBytes& leadBytes) {
  if (pattern.empty()) {
    return 0;
  }
  std::size_t count = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    // At the end of the text compare() takes only the bytes that are left, so a rest shorter than
    // the pattern is unequal and nothing is read past the end.
    if (text.compare(at, pattern.size(), pattern) == 0) {
      text.replace(at, pattern.size(), replacement);
      // Steps over the inserted text, so it is never searched: "ab" with "a" replaced by "aa"
      // becomes "aab", and the search goes on at "b" with a count of 1. The position reached
      // counts as the start of a character, even after a pattern that ends in a lead byte.
      at += replacement.size();
      ++count;
    } else {
      // A lead byte at the very end moves `at` one past the size; the loop's `<` test ends the
      // search there, before compare() could throw on the position.
      at += leadBytes.IsLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
    }
  }
  return count;
}

TEST(ReplaceAll, AgreesWithMovingTheRestOfTheText) {
  static constexpr std::string_view kPatterns[] = {"\\", "\"",   "\r\n", "\x95", "\x95\x5C",
                                                   "aa", "\\\\", "<",    "\x84<"};
  // Several of these could form a new match with themselves or the text after them: "\\\\" holds
  // the pattern "\\", and "\r\n\r" before a "\n" makes another "\r\n". Both algorithms must leave
  // such matches alone.
  static constexpr std::string_view kReplacements[] = {"", "x", "\\\\", "\x95", "\r\n\r", "&amp;"};
  for (const test::TestCodePage& codePage : test::AllTestCodePages()) {
    SCOPED_TRACE(codePage.name);
    // Seeded anew for each code page, so all of them get the same sequence of texts, patterns and
    // replacements and differ only in their lead bytes.
    test::TextGenerator generator(1361);
    for (int round = 0; round < 3000; ++round) {
      // At most 12 pieces of up to 3 bytes, so 36 bytes at the longest, which keeps the quadratic
      // reference cheap over 3000 rounds. The text can also be empty.
      const std::string source = generator.Next(12);
      const std::string_view pattern = kPatterns[generator.NextBelow(std::size(kPatterns))];
      const std::string_view replacement =
          kReplacements[generator.NextBelow(std::size(kReplacements))];
      std::string expected = source;
      const std::size_t expectedCount =
          ReplaceByMovingTheRest(expected, pattern, replacement, codePage.leadBytes);
      std::string text = source;
      // Stops at the first mismatch and prints the source with its bytes escaped, enough to repeat
      // the case as a table row.
      ASSERT_EQ(ReplaceAll(text, pattern, replacement, codePage.leadBytes), expectedCount)
          << ::testing::PrintToString(source) << " " << ::testing::PrintToString(pattern);
      ASSERT_EQ(text, expected) << ::testing::PrintToString(source) << " "
                                << ::testing::PrintToString(pattern) << " "
                                << ::testing::PrintToString(replacement);
    }
  }
}

}  // namespace
}  // namespace quillet
