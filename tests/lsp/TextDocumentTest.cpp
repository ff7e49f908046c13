// Positions in both encodings, clamped to the document and rounded to whole characters, and the
// document kept in step with incremental changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextDocument.h"

namespace quillet::lsp {
namespace {

// "a😀é\r\nb" and a last line without a break: 😀 is 4 bytes and 2 UTF-16 units, é 2 and 1.
const std::string kText = "a\xF0\x9F\x98\x80\xC3\xA9\r\nbc\rd\ne";

// Offsets are bytes into kText: its lines start at 0, 9, 12 and 14, and it is 15 bytes long. The
// astral character holds bytes 1 to 4 and é bytes 5 and 6.
TEST(TextDocumentTest, OffsetsOfPositions) {
  struct Case {
    const char* name;
    Position position;
    PositionEncoding encoding;
    // Matters for a position inside a character: true gives the offset after it, false the one
    // before. UTF-16 {0, 2} splits the surrogate pair and gives 5 or 1.
    bool roundUp;
    std::size_t offset;
  };
  constexpr auto k16 = PositionEncoding::kUtf16;
  constexpr auto k8 = PositionEncoding::kUtf8;
  // A character past the line's end is clamped to before the break: {0, 40} gives 7, ahead of the
  // CR LF, and {1, 9} gives 11, ahead of the lone CR. A line past the last gives the text's end,
  // 15.
  const std::vector<Case> cases = {
      {"line start", {0, 0}, k16, false, 0},
      {"after the astral character", {0, 3}, k16, false, 5},
      {"inside its surrogate pair, an end", {0, 2}, k16, true, 5},
      {"inside its surrogate pair, a start", {0, 2}, k16, false, 1},
      {"after é", {0, 4}, k16, false, 7},
      {"past the line's end: before its CR LF", {0, 40}, k16, true, 7},
      {"one past the line, as Neovim sends a linewise end", {0, 5}, k16, true, 7},
      {"a line ended by a lone CR", {1, 9}, k16, false, 11},
      {"after a lone CR", {2, 0}, k16, false, 12},
      {"the last line", {3, 1}, k16, false, 15},
      {"a line past the last", {9, 0}, k16, false, 15},
      {"UTF-8: after the astral character", {0, 5}, k8, false, 5},
      {"UTF-8: inside it, an end", {0, 3}, k8, true, 5},
      {"UTF-8: inside it, a start", {0, 3}, k8, false, 1},
      {"UTF-8: inside é, an end", {0, 6}, k8, true, 7},
  };
  const TextDocument document(kText, 1);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(document.OffsetOf(test.position, test.encoding, test.roundUp), test.offset);
  }
}

TEST(TextDocumentTest, PositionsOfOffsetsGoBack) {
  const TextDocument document(kText, 1);
  for (const PositionEncoding encoding : {PositionEncoding::kUtf16, PositionEncoding::kUtf8}) {
    // These offsets lie between whole characters, so the way back is exact. Offsets 2 to 4 and 6,
    // inside a character, and 8, between CR and LF, are left out, as rounding and clamping let no
    // position lead to them.
    for (const std::size_t offset : {0u, 1u, 5u, 7u, 9u, 10u, 12u, 14u, 15u}) {
      const Position position = document.PositionOf(offset, encoding);
      EXPECT_EQ(document.OffsetOf(position, encoding, false), offset);
    }
  }
  EXPECT_EQ(document.PositionOf(5, PositionEncoding::kUtf16), (Position{0, 3}));
  EXPECT_EQ(document.PositionOf(7, PositionEncoding::kUtf16), (Position{0, 4}));
  EXPECT_EQ(document.PositionOf(7, PositionEncoding::kUtf8), (Position{0, 7}));
  EXPECT_EQ(document.PositionOf(99, PositionEncoding::kUtf16), (Position{3, 1}));
}

TEST(TextDocumentTest, ARangeIsClampedAndAnEndBeforeItsStartIsEmpty) {
  const TextDocument document(kText, 1);
  // The start rounds down to byte 1 and the end is clamped to 15, so a range that begins in the
  // middle of a character covers all of it.
  const Span past = document.SpanOf({{0, 2}, {50, 50}}, PositionEncoding::kUtf16);
  EXPECT_EQ(past.begin, 1u);
  EXPECT_EQ(past.end, kText.size());
  // {1, 2} is byte 11 and {0, 1} is byte 1; the span must be empty, wherever it lies.
  const Span backwards = document.SpanOf({{1, 2}, {0, 1}}, PositionEncoding::kUtf16);
  EXPECT_EQ(backwards.begin, backwards.end);
}

TEST(TextDocumentTest, IncrementalChangesKeepTheLines) {
  struct Change {
    Range range;
    std::string text;
  };
  struct Case {
    const char* name;
    std::string before;
    std::vector<Change> changes;
    std::string after;
    Position lastLineStart;  // the position of the last byte's line's start, to check the lines
  };
  const std::vector<Case> cases = {
      {"a character typed", "ab\ncd", {{{{1, 1}, {1, 1}}, "x"}}, "ab\ncxd", {1, 0}},
      {"a line joined", "ab\ncd", {{{{0, 2}, {1, 0}}, ""}}, "abcd", {0, 0}},
      {"a line break typed", "abcd", {{{{0, 2}, {0, 2}}, "\r\n"}}, "ab\r\ncd", {1, 0}},
      {"an LF after a CR makes one break",
       "ab\rcd",
       {{{{1, 0}, {1, 0}}, "\n"}},
       "ab\r\ncd",
       {1, 0}},
      {"changes in turn",
       "x",
       {{{{0, 1}, {0, 1}}, "\n\xF0\x9F\x98\x80"}, {{{1, 2}, {1, 2}}, "!"}},
       "x\n\xF0\x9F\x98\x80!",
       {1, 0}},
      {"a range past the end", "ab", {{{{0, 5}, {3, 0}}, "c"}}, "abc", {0, 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TextDocument document(test.before, 1);
    for (const Change& change : test.changes) {
      document.Change(&change.range, change.text, PositionEncoding::kUtf16);
    }
    EXPECT_EQ(document.Text(), test.after);
    const Position last = document.PositionOf(document.Text().size(), PositionEncoding::kUtf16);
    // The text alone would not show line starts left stale by a change, so the last line's number
    // and start are checked too.
    EXPECT_EQ(last.line, test.lastLineStart.line);
    EXPECT_EQ(
        document.PositionOf(document.OffsetOf({last.line, 0}, PositionEncoding::kUtf16, false),
                            PositionEncoding::kUtf16),
        (Position{last.line, 0}));
  }
  TextDocument whole("old", 1);
  whole.Change(nullptr, "new\ntext", PositionEncoding::kUtf16);
  EXPECT_EQ(whole.Text(), "new\ntext");
  EXPECT_EQ(whole.PositionOf(8, PositionEncoding::kUtf16), (Position{1, 4}));
}

TEST(TextDocumentTest, LineBreakAndIndent) {
  // The first break in the text decides, and a text without one gets LF.
  EXPECT_EQ(TextDocument("a\r\nb\n", 1).LineBreak(), "\r\n");
  EXPECT_EQ(TextDocument("a\nb\r\n", 1).LineBreak(), "\n");
  EXPECT_EQ(TextDocument("none", 1).LineBreak(), "\n");
  const TextDocument indented("x\n  \tauto s = 1;\n", 1);
  EXPECT_EQ(indented.IndentAt(10), "  \t");
  EXPECT_EQ(indented.IndentAt(0), "");
}

}  // namespace
}  // namespace quillet::lsp
