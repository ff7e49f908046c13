// LiteralStream: however the text is cut into pieces, the bytes are those of the whole text
// converted at once.
#include "internal/LiteralStream.h"

#include <gtest/gtest.h>

#include <vector>

#include "TestTexts.h"
#include "quillet/CppLiteral.h"

namespace quillet {
namespace {

// The dialog's four settings, then the command-line converter's options alone and together.
const ConversionOptions kAllOptions[] = {
    {},
    {.doublePercent = true},
    {.html = true},
    {.doublePercent = true, .html = true},
    {.lineBreaks = LineBreaks::kAny},
    {.escapeControls = true},
    {.trigraphSafe = true},
    {.ascii = true},
    {.maxPiece = 8},
    {.lineBreaks = LineBreaks::kAny, .escapeControls = true, .maxPiece = 9},
    {.doublePercent = true,
     .html = true,
     .lineBreaks = LineBreaks::kAny,
     .escapeControls = true,
     .trigraphSafe = true,
     .ascii = true,
     .maxPiece = 11},
};

// The dialog's settings are checked against the dialog's functions; the others against the
// whole text converted at once, which OptionsTest checks against the steps.
std::string WholeTextLiteral(std::string_view text, const ConversionOptions& options,
                             const LeadBytes& leadBytes) {
  // Copies just the two percent and HTML settings and leaves the rest at their defaults, so the
  // comparison below holds when no other setting was changed. {.html = true} takes the dialog's
  // path, while {.ascii = true} differs from the copy and goes to MakeLiteral.
  const ConversionOptions dialogOnly{.doublePercent = options.doublePercent, .html = options.html};
  if (options == dialogOnly) {
    std::string literal = MakeCppLiteral(text, options.doublePercent, leadBytes);
    // HTML escaping comes last and works on the finished literal, quotes and escapes included, so
    // the stream has to match the result of both steps in that order.
    return options.html ? EscapeForHtml(literal, leadBytes) : literal;
  }
  return MakeLiteral(text, options, leadBytes);
}

// Feeds the pieces in order to one stream, which carries its held-back bytes from call to call,
// and collects the output in one string. With no pieces at all, only Finish runs.
std::string StreamInPieces(const std::vector<std::string_view>& pieces,
                           const ConversionOptions& options, const LeadBytes& leadBytes) {
  LiteralStream stream(leadBytes, options);
  std::string out;
  for (std::string_view piece : pieces) {
    stream.Convert(piece, out);
  }
  // Finish has to follow the last piece: it settles bytes still held back, such as a final CR, and
  // writes the closing quote.
  stream.Finish(out);
  return out;
}

// Texts whose pieces meet the held-back bytes at every place they can.
constexpr std::string_view kEdgeTexts[] = {
    "",
    "a",
    "\r\n",
    "a\r\nb",
    "\r\r\n",
    "\r\n\r\n",
    "\r",
    "\n",
    "\x95",
    "\x95\x5C",
    "\x95\x95\x5C",
    "\x95\r\n",
    "\x95\x5C\r\n",
    "\r\x95\x5C",
    "\r\r",
    "\\\"%&<>",
    "x\x95\r\n\r\n\x95",
    "\r\n\x95\r\n\x81\x22\x84<",
    "\xA0%\xE0\xFC\x9F",
    "??",
    "??\?=?",
    "?\r?\x95??",
    "\x95???",
    "\x01\x7F\t\x1B\x95\x0A",
    "\n\n\r\r\n\x95\r",
    "abcdefghij\r\nklmnopqrstu",
    "\x95\x5C\x95\x5C\x95\x5C\x95\x5C\x95",
};

// Cuts each text in two at each offset. In code page 932, for example, cutting "\x95\x5C" at 1
// leaves a lead byte at the end of the first piece; a stream that forgot it would take the trail
// byte 0x5C for a backslash and escape it.
TEST(LiteralStream, EverySplitPointGivesTheWholeTextsLiteral) {
  for (const test::TestCodePage& codePage : test::AllTestCodePages()) {
    for (const ConversionOptions& options : kAllOptions) {
      for (std::string_view text : kEdgeTexts) {
        const std::string expected = WholeTextLiteral(text, options, codePage.leadBytes);
        // The bound includes text.size(), so the first or the second piece is empty at the two
        // ends, and the empty text still gets one round with two empty pieces.
        for (std::size_t split = 0; split <= text.size(); ++split) {
          EXPECT_EQ(StreamInPieces({text.substr(0, split), text.substr(split)}, options,
                                   codePage.leadBytes),
                    expected)
              << codePage.name << " " << ::testing::PrintToString(text) << " split at " << split;
        }
      }
    }
  }
}

// Small pieces carry held-back state over more than one boundary, which a single cut cannot do:
// "\r\r\n" in pieces of one byte takes three calls.
TEST(LiteralStream, TinyPiecesGiveTheWholeTextsLiteral) {
  for (const test::TestCodePage& codePage : test::AllTestCodePages()) {
    for (const ConversionOptions& options : kAllOptions) {
      for (std::string_view text : kEdgeTexts) {
        const std::string expected = WholeTextLiteral(text, options, codePage.leadBytes);
        for (std::size_t pieceSize : {1u, 2u, 3u}) {
          std::vector<std::string_view> pieces;
          for (std::size_t at = 0; at < text.size(); at += pieceSize) {
            // substr shortens the last piece to what is left, so five bytes in pieces of two
            // become 2, 2 and 1. The empty text gives no pieces.
            pieces.push_back(text.substr(at, pieceSize));
          }
          EXPECT_EQ(StreamInPieces(pieces, options, codePage.leadBytes), expected)
              << codePage.name << " " << ::testing::PrintToString(text) << " in pieces of "
              << pieceSize;
        }
      }
    }
  }
}

// UTF-8 characters of two to four bytes, whole, cut by the end, and next to the other bytes a
// piece may hold back.
constexpr std::string_view kUtf8EdgeTexts[] = {
    "\xC3\xA9",
    "\xE2\x82\xAC",
    "\xF0\x9F\x98\x80",
    "a\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"
    "b",
    "\r\xF0\x9F\x98\x80\r\n",
    "\xE2\x82",
    "\xF0\x9F\x98",
    "\xE2\x82\r\n\x80\xFF",
    "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3",
};

// Both sides get default-constructed lead bytes, so the prefix alone selects how the bytes are
// read. Cutting the four-byte "\xF0\x9F\x98\x80" at 1, 2 or 3 splits the character between the two
// calls.
TEST(LiteralStream, EverySplitOfAUtf8TextGivesTheWholeTextsLiteral) {
  for (const LiteralPrefix prefix : {LiteralPrefix::kUtf8, LiteralPrefix::kUtf16}) {
    for (const std::size_t maxPiece : {0u, 10u}) {
      const ConversionOptions options{
          .lineBreaks = LineBreaks::kAny, .maxPiece = maxPiece, .prefix = prefix};
      for (std::string_view text : kUtf8EdgeTexts) {
        const std::string expected = MakeLiteral(text, options, LeadBytes());
        for (std::size_t split = 0; split <= text.size(); ++split) {
          EXPECT_EQ(StreamInPieces({text.substr(0, split), text.substr(split)}, options, {}),
                    expected)
              << EncodingOf(prefix).spelling << " " << ::testing::PrintToString(text)
              << " split at " << split;
        }
        // One byte per call spreads a four-byte character over four calls, so an incomplete
        // character has to be kept while it grows, not just across one boundary.
        std::vector<std::string_view> bytes;
        for (std::size_t at = 0; at < text.size(); ++at) {
          bytes.push_back(text.substr(at, 1));
        }
        EXPECT_EQ(StreamInPieces(bytes, options, {}), expected)
            << EncodingOf(prefix).spelling << " " << ::testing::PrintToString(text)
            << " byte by byte";
      }
    }
  }
}

TEST(LiteralStream, NoInputGivesTheEmptyLiteral) {
  // Convert is never called here, so Finish alone has to produce the opening quote as well as the
  // closing one.
  EXPECT_EQ(StreamInPieces({}, {}, LeadBytes()), R"("")");
}

// Empty pieces arrive while the lead byte 0x95 is waiting for 0x5C and while the CR is waiting for
// its LF. Treating an empty piece as the end of input would break up both pairs.
TEST(LiteralStream, EmptyPiecesChangeNothing) {
  const ConversionOptions options{.doublePercent = true, .html = true};
  EXPECT_EQ(
      StreamInPieces({"", "\x95", "", "", "\x5C\r", "", "\n", ""}, options, test::CodePage(932)),
      WholeTextLiteral("\x95\x5C\r\n", options, test::CodePage(932)));
}

TEST(LiteralStream, GivesOutEachPieceAsItComes) {
  LiteralStream stream(LeadBytes(), {});
  std::string out;
  stream.Convert("ab\\", out);
  // The opening quote comes with the first output, but the closing quote is left for Finish.
  EXPECT_EQ(out, R"("ab\\)");
  stream.Convert("c\r", out);
  EXPECT_EQ(out, R"("ab\\c)") << "a CR waits for the next piece";
  stream.Convert("\n", out);
  // The LF completes the pair, so the escaped \r\n is written, the string is closed, and a new one
  // is opened on the next output line.
  EXPECT_EQ(out, "\"ab\\\\c\\r\\n\"\r\n\"");
  stream.Finish(out);
  // Nothing follows the line break, so the string just opened is closed empty.
  EXPECT_EQ(out, "\"ab\\\\c\\r\\n\"\r\n\"\"");
}

struct RawControlRow {
  const char* condition;
  ConversionOptions options;
  unsigned codePage;
  std::vector<std::string_view> pieces;
  bool wroteUnescapedControl;
};

// With default options a CR LF pair is escaped but a lone CR or LF is written raw and counts, as
// do other control bytes except the tab. LineBreaks::kAny covers lone breaks only, while
// escapeControls covers the other control bytes too.
const RawControlRow kUnescapedControlRows[] = {
    {"tab compiles", {}, 0, {"a\tb"}, false},
    {"line breaks are escaped", {}, 0, {"a\r\nb\r\n"}, false},
    {"CR LF across two pieces", {}, 0, {"a\r", "\nb"}, false},
    {"lone LF", {}, 0, {"a\nb"}, true},
    {"lone CR at the end", {}, 0, {"a", "\r"}, true},
    {"other control byte", {}, 0, {"\x1B[0m"}, true},
    {"DEL", {}, 0, {"\x7F"}, true},
    {"lone LF with any line break", {.lineBreaks = LineBreaks::kAny}, 0, {"a\nb\r"}, false},
    {"control byte with any line break", {.lineBreaks = LineBreaks::kAny}, 0, {"\x01"}, true},
    {"control bytes escaped", {.escapeControls = true}, 0, {"\x01\n\r\x7F"}, false},
    {"a control trail byte is part of its character", {}, 932, {"\x95", "\n"}, false},
};

TEST(LiteralStream, NotesAControlByteWrittenRaw) {
  for (const RawControlRow& row : kUnescapedControlRows) {
    SCOPED_TRACE(row.condition);
    LiteralStream stream(test::CodePage(row.codePage), row.options);
    std::string out;
    for (std::string_view piece : row.pieces) {
      stream.Convert(piece, out);
    }
    // The flag is read after Finish because a CR at the end is held back until then: only the end
    // of the input shows that no LF follows it.
    stream.Finish(out);
    EXPECT_EQ(stream.WroteUnescapedControl(), row.wroteUnescapedControl)
        << ::testing::PrintToString(out);
  }
}

TEST(LiteralStream, RandomPiecesOfGeneratedTextsGiveTheWholeTextsLiteral) {
  for (const test::TestCodePage& codePage : test::AllTestCodePages()) {
    for (const ConversionOptions& options : kAllOptions) {
      // The generator is built anew with the same argument for each pair of code page and options,
      // so the draws for one pair do not carry over into the next.
      test::TextGenerator generator(950);
      for (int round = 0; round < 500; ++round) {
        const std::string text = generator.Next(40);
        std::vector<std::string_view> pieces;
        for (std::size_t at = 0; at < text.size();) {
          const std::size_t size = generator.NextBelow(6);
          // The view is taken before substr because std::string::substr would return a temporary
          // string and leave the stored piece dangling. A size of 0 adds an empty piece without
          // moving on, and a size past the end is cut to what is left.
          pieces.push_back(std::string_view(text).substr(at, size));
          at += size;
        }
        // ASSERT_EQ leaves the test at the first mismatch, so one fault does not print a failure
        // for each remaining round.
        ASSERT_EQ(StreamInPieces(pieces, options, codePage.leadBytes),
                  WholeTextLiteral(text, options, codePage.leadBytes))
            << codePage.name << " " << ::testing::PrintToString(text);
      }
    }
  }
}

}  // namespace
}  // namespace quillet
