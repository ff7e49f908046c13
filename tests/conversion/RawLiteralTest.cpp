// MakeRawLiteral and RawLiteralStream: the raw and ordinary pieces each text gives, the piece
// limit, the options that change nothing, and the streamed form cut anywhere.
#include "internal/RawLiteral.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestTexts.h"
#include "internal/RawDelimiter.h"

namespace quillet {
namespace {

using test::CodePage;

// Holds the raw form to hand-written literals, then uses MakeRawLiteral's result for a whole text
// as the yardstick for RawLiteralStream fed the same text in cuts. The stream needs its delimiter
// before the first byte, so the helper finds it in the whole text, passes the pieces in order to
// one output string and calls Finish last. Other tests show which options leave the raw form
// unchanged and how small a maximum may be. Texts are views, so one holding a NUL needs its length
// given.
struct RawRow {
  const char* condition;
  ConversionOptions options;
  unsigned codePage;  // 0: single-byte
  std::string_view text;
  std::string_view literal;
};

// The expected literals are themselves raw strings with the delimiter --, because they contain )"
// and would otherwise end early. Each one opens and closes with a raw piece, even an empty one,
// and ordinary pieces in between carry what is escaped. The maximum counts only what stands
// between the parentheses or quotes: with 5, two octal escapes of 4 cannot share a piece. A
// backslash followed by blanks and a line break is cut before the break, while one directly before
// the break stays whole.
const RawRow kRawRows[] = {
    {"empty text", {}, 0, "", R"--(R"()")--"},
    {"quotes and backslashes as they are",
     {},
     0,
     R"(say "hi" in C:\dir)",
     R"--(R"(say "hi" in C:\dir)")--"},
    {"a closer in the text", {}, 0, "f(x)\";", R"--(R"a(f(x)";)a")--"},
    {"line breaks as they are", {}, 0, "a\r\nb\nc\r\n", "R\"(a\r\nb\nc\r\n)\""},
    {"a lone CR", {}, 0, "a\rb", R"--(R"(a)" "\r" R"(b)")--"},
    {"a CR before a line break", {}, 0, "\r\r\n", "R\"()\" \"\\r\" R\"(\r\n)\""},
    {"controls share one piece",
     {},
     0,
     "a\x01\x1F\x7F"
     "b",
     R"--(R"(a)" "\001\037\177" R"(b)")--"},
    {"named escapes", {}, 0, "\a\b\v\f", R"--(R"()" "\a\b\v\f" R"()")--"},
    {"NUL before a digit",
     {},
     0,
     std::string_view("\0"
                      "1",
                      2),
     R"--(R"()" "\000" R"(1)")--"},
    {"a tab as it is", {}, 0, "a\tb", "R\"(a\tb)\""},
    {"bytes of 0x80 and above as they are", {}, 0, "\x80\xE9\xFF", "R\"(\x80\xE9\xFF)\""},
    {"percent doubled", {.doublePercent = true}, 0, "100%", R"--(R"(100%%)")--"},
    {"HTML", {.html = true}, 0, "<a&b>", R"--(R"(&lt;a&amp;b&gt;)")--"},
    {"pure ASCII", {.ascii = true}, 0, "caf\xE9!", R"--(R"(caf)" "\351" R"(!)")--"},
    {"a backslash, blanks and LF", {}, 0, "\\ \t\nx", "R\"(\\ \t)\" R\"(\nx)\""},
    {"a backslash, a blank and CR LF", {}, 0, "\\ \r\n", "R\"(\\ )\" R\"(\r\n)\""},
    {"a backslash before a line break", {}, 0, "\\\n\\\r\n", "R\"(\\\n\\\r\n)\""},
    {"a backslash, a blank, a letter and LF", {}, 0, "\\ a\n", "R\"(\\ a\n)\""},
    {"a backslash, a blank, a control and LF",
     {},
     0,
     "\\ \x01\n",
     "R\"(\\ )\" \"\\001\" R\"(\n)\""},
    {"a double-byte character", {}, 932, "\x95\x5C\"", "R\"(\x95\x5C\")\""},
    {"a trail backslash, a blank and LF", {}, 932, "\x95\x5C \n", "R\"(\x95\x5C )\" R\"(\n)\""},
    {"a control trail byte", {}, 932, "\x95\n", R"--(R"()" "\225\012" R"()")--"},
    {"a lead byte at the end", {}, 932, "a\x95", R"--(R"(a)" "\225" R"()")--"},
    {"double-byte, pure ASCII", {.ascii = true}, 936, "\x81\x5C", R"--(R"()" "\201\134" R"()")--"},
    {"HTML not in a trail byte, a pair below 0x40 in octal",
     {.html = true},
     1361,
     "\x84<<",
     R"--(R"()" "\204\074" R"(&lt;)")--"},
    {"a lead byte before a quote, in octal",
     {},
     932,
     "a\x85\"b",
     R"--(R"(a)" "\205\042" R"(b)")--"},
    {"pieces of a maximum", {.maxPiece = 4}, 0, "abcdefghij", R"--(R"(abcd)" R"(efgh)" R"(ij)")--"},
    {"a line break kept whole", {.maxPiece = 4}, 0, "abc\r\nd", "R\"(abc)\" R\"(\r\nd)\""},
    {"an entity kept whole", {.html = true, .maxPiece = 5}, 0, "ab&", R"--(R"(ab)" R"(&amp;)")--"},
    {"escapes kept whole", {.maxPiece = 5}, 0, "\x01\x02", R"--(R"()" "\001" "\002" R"()")--"},
    {"a double-byte character kept whole",
     {.maxPiece = 8},
     932,
     "abcdefg\x95\x5C",
     "R\"(abcdefg)\" R\"(\x95\x5C)\""},
    {"double-byte characters in a run, not cut",
     {.maxPiece = 8},
     932,
     "abc\x82\xA0\x82\xA0\x82\xA0",
     "R\"(abc\x82\xA0\x82\xA0)\" R\"(\x82\xA0)\""},
    {"trail bytes that could be lead bytes, not cut",
     {.maxPiece = 8},
     932,
     "abcde\x81\x81\x81\x81",
     "R\"(abcde\x81\x81)\" R\"(\x81\x81)\""},
    {"a delimiter with pieces", {.maxPiece = 4}, 0, ")\"abc", R"--(R"a()"ab)a" R"a(c)a")--"},
    {"u8: the prefix on the first piece, UTF-8 as it is",
     {.prefix = LiteralPrefix::kUtf8},
     0,
     "caf\xC3\xA9\r\n\x01",
     "u8R\"(caf\xC3\xA9\r\n)\" \"\\001\" R\"()\""},
    {"u: names in ordinary pieces",
     {.prefix = LiteralPrefix::kUtf16},
     0,
     "a\xC3\xA9\xF0\x9F\x98\x80"
     "b",
     R"--(uR"(a)" "\u00E9\U0001F600" R"(b)")--"},
    {"U and L alike",
     {.prefix = LiteralPrefix::kUtf32},
     0,
     "\xE2\x82\xAC",
     R"--(UR"()" "\u20AC" R"()")--"},
    {"u8 ascii: names",
     {.ascii = true, .prefix = LiteralPrefix::kUtf8},
     0,
     "\xC3\xA9",
     R"--(u8R"()" "\u00E9" R"()")--"},
    {"L: a byte that starts no character is octal",
     {.prefix = LiteralPrefix::kWide},
     0,
     "\x80",
     R"--(LR"()" "\200" R"()")--"},
    {"u: code page lead bytes do not apply",
     {.prefix = LiteralPrefix::kUtf16},
     932,
     "\x95\x5C",
     R"--(uR"()" "\225" R"(\)")--"},
    {"u8 with pieces: a character is not cut",
     {.maxPiece = 4, .prefix = LiteralPrefix::kUtf8},
     0,
     "abc\xF0\x9F\x98\x80",
     "u8R\"(abc)\" R\"(\xF0\x9F\x98\x80)\""},
};

// Compares whole literals, so the delimiter, the spaces between pieces and the prefix on the first
// piece are checked along with the contents.
TEST(MakeRawLiteral, WritesEachTextAsItsPieces) {
  for (const RawRow& row : kRawRows) {
    SCOPED_TRACE(row.condition);
    EXPECT_EQ(MakeRawLiteral(row.text, row.options, CodePage(row.codePage)), row.literal);
  }
}

TEST(MakeRawLiteral, LineBreaksControlEscapesAndTrigraphSafetyChangeNothing) {
  const std::string_view text = "a?\?=\r\nb\nc\rd\x01\x95\x5C\\ \n";
  for (const test::TestCodePage& codePage : test::AllTestCodePages()) {
    // 9 is above the 8 that a double-byte character in octal takes, so no combination has to be
    // skipped for its maximum.
    for (const ConversionOptions& options : test::AllCombinations(9)) {
      // Copies the options that do change the raw form and leaves line breaks, control escapes and
      // trigraph safety at their defaults. A new option that affects the raw form has to be copied
      // here too, or the two sides would be converted under different settings.
      const ConversionOptions without{.doublePercent = options.doublePercent,
                                      .html = options.html,
                                      .ascii = options.ascii,
                                      .maxPiece = options.maxPiece};
      EXPECT_EQ(MakeRawLiteral(text, options, codePage.leadBytes),
                MakeRawLiteral(text, without, codePage.leadBytes))
          << codePage.name;
    }
  }
}

struct MinimumRow {
  ConversionOptions options;
  unsigned codePage;
  std::size_t minimum;
};

// The raw form escapes control bytes whatever the options, so code page 932 needs 8 with none set:
// a lead byte with a control trail becomes two octal escapes. With a prefix the lead bytes no
// longer count, and the longest name sets the minimum at 10.
TEST(MinimumRawMaxPiece, IsTheLongestSpellingOfOneCharacter) {
  const MinimumRow rows[] = {
      {{}, 0, 4},                       // an octal escape
      {{.doublePercent = true}, 0, 4},  // %% is shorter
      {{.html = true}, 0, 5},           // &amp;
      {{.ascii = true}, 0, 4},          // an octal escape
      {{}, 932, 8},                     // a character with a control trail byte
      {{.html = true, .ascii = true}, 949, 8},
      {{.prefix = LiteralPrefix::kUtf16}, 932, 10},  // \U0001F600; lead bytes do not apply
      {{.prefix = LiteralPrefix::kUtf8}, 0, 4},      // a character of four bytes
  };
  for (const MinimumRow& row : rows) {
    EXPECT_EQ(MinimumRawMaxPiece(row.options, CodePage(row.codePage)), row.minimum) << row.codePage;
  }
}

// The raw form's options alone and together.
const ConversionOptions kRawOptions[] = {
    {},
    {.doublePercent = true, .html = true},
    {.ascii = true},
    {.maxPiece = 8},
    {.doublePercent = true, .html = true, .ascii = true, .maxPiece = 9},
    {.maxPiece = 10, .prefix = LiteralPrefix::kUtf8},
    {.prefix = LiteralPrefix::kUtf16},
};

// Texts whose cuts meet the held-back bytes and the line splice at every place they can.
constexpr std::string_view kEdgeTexts[] = {
    "",
    "a",
    "\r\n",
    "\r\r\n",
    "\r",
    "\r\r",
    "\n",
    "\x95",
    "\x95\x5C",
    "\x95\x95\x5C",
    "\x95\r\n",
    "\r\x95\x5C",
    "\x95\x5C \n",
    "\\ \t \r\n\\\n",
    "\\ \x01 \n",
    "a)\"b)a\"%&<>",
    "\x01\x7F\t\x1B\x95\x0A\xE9",
    "abcdefghij\r\nklmnopqrstu",
    "\x95\x5C\x95\x5C\x95\x5C\x95\x5C\x95",
    "\xF0\x9F\x98\x80\r\n\xE2\x82",
    "a\xC3\xA9\\ \xC3\xA9\n\xF4\x8F\xBF\xBF\x80",
};

// Converts a text handed over in pieces, which must join up to `text`, since the delimiter is
// chosen from the whole of it.
std::string StreamInPieces(const std::vector<std::string_view>& pieces, std::string_view text,
                           const ConversionOptions& options, const LeadBytes& leadBytes) {
  // Looking for the delimiter piece by piece could miss a closer that a cut divides, such as ) at
  // the end of one piece and the quote at the start of the next.
  RawLiteralStream stream(leadBytes, options, FindRawDelimiter(text));
  std::string out;
  for (std::string_view piece : pieces) {
    stream.Convert(piece, out);
  }
  // The output is complete only after this call: a CR or lead byte at the end of a piece cannot be
  // judged until the next byte or the end is known, and the last raw piece still has to be closed.
  stream.Finish(out);
  return out;
}

// Tries each offset from 0 to the size, so the first or last piece is empty at the ends.
TEST(RawLiteralStream, EverySplitPointGivesTheWholeTextsLiteral) {
  for (const test::TestCodePage& codePage : test::AllTestCodePages()) {
    for (const ConversionOptions& options : kRawOptions) {
      for (std::string_view text : kEdgeTexts) {
        const std::string expected = MakeRawLiteral(text, options, codePage.leadBytes);
        for (std::size_t split = 0; split <= text.size(); ++split) {
          // The empty piece in the middle must not pass for the end of the text. With CR LF split
          // at 1, the stream gets CR, nothing, then LF, and still has to write one line break.
          EXPECT_EQ(StreamInPieces({text.substr(0, split), {}, text.substr(split)}, text, options,
                                   codePage.leadBytes),
                    expected)
              << codePage.name << " " << ::testing::PrintToString(text) << " split at " << split;
        }
      }
    }
  }
}

// Adds what a single split cannot show: state carried over several calls in a row. In pieces of
// one byte, a four-byte UTF-8 character arrives in four calls, and so does a backslash with the
// blanks and break after it.
TEST(RawLiteralStream, TinyPiecesGiveTheWholeTextsLiteral) {
  for (const test::TestCodePage& codePage : test::AllTestCodePages()) {
    for (const ConversionOptions& options : kRawOptions) {
      for (std::string_view text : kEdgeTexts) {
        const std::string expected = MakeRawLiteral(text, options, codePage.leadBytes);
        for (std::size_t pieceSize : {1u, 2u, 3u}) {
          std::vector<std::string_view> pieces;
          // The last piece may be shorter, as substr stops at the end of the text. The empty text
          // gives no pieces at all, so only Finish runs.
          for (std::size_t at = 0; at < text.size(); at += pieceSize) {
            pieces.push_back(text.substr(at, pieceSize));
          }
          EXPECT_EQ(StreamInPieces(pieces, text, options, codePage.leadBytes), expected)
              << codePage.name << " " << ::testing::PrintToString(text) << " in pieces of "
              << pieceSize;
        }
      }
    }
  }
}

// Finish has to write the opening as well as the closing when Convert was never called, as with an
// empty input.
TEST(RawLiteralStream, NoInputGivesTheEmptyLiteral) {
  RawLiteralStream stream(LeadBytes(), {}, "");
  std::string out;
  stream.Finish(out);
  EXPECT_EQ(out, R"--(R"()")--");
}

}  // namespace
}  // namespace quillet
