// LiteralStream: however the text is cut into pieces, the bytes are those of the whole text
// converted at once.
#include "LiteralStream.h"

#include <gtest/gtest.h>

#include <vector>

#include "CppLiteral.h"
#include "TestTexts.h"

namespace quillet {
namespace {

struct StreamOptions {
  bool doublePercent;
  bool forHtml;
};

constexpr StreamOptions kAllOptions[] = {{false, false}, {true, false}, {false, true}, {true, true}};

std::string WholeTextLiteral(std::string_view text, StreamOptions options,
                             const LeadBytes& leadBytes) {
  std::string literal = MakeCppLiteral(text, options.doublePercent, leadBytes);
  return options.forHtml ? EscapeForHtml(literal, leadBytes) : literal;
}

std::string StreamInPieces(const std::vector<std::string_view>& pieces, StreamOptions options,
                           const LeadBytes& leadBytes) {
  LiteralStream stream(leadBytes, options.doublePercent, options.forHtml);
  std::string out;
  for (std::string_view piece : pieces) {
    stream.Convert(piece, out);
  }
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
};

TEST(LiteralStream, EverySplitPointGivesTheWholeTextsLiteral) {
  for (const testing::TestCodePage& codePage : testing::AllTestCodePages()) {
    for (const StreamOptions options : kAllOptions) {
      for (std::string_view text : kEdgeTexts) {
        const std::string expected = WholeTextLiteral(text, options, codePage.leadBytes);
        for (std::size_t split = 0; split <= text.size(); ++split) {
          EXPECT_EQ(StreamInPieces({text.substr(0, split), text.substr(split)}, options,
                                   codePage.leadBytes),
                    expected)
              << codePage.name << " " << ::testing::PrintToString(text) << " split at "
              << split;
        }
      }
    }
  }
}

TEST(LiteralStream, TinyPiecesGiveTheWholeTextsLiteral) {
  for (const testing::TestCodePage& codePage : testing::AllTestCodePages()) {
    for (const StreamOptions options : kAllOptions) {
      for (std::string_view text : kEdgeTexts) {
        const std::string expected = WholeTextLiteral(text, options, codePage.leadBytes);
        for (std::size_t pieceSize : {1u, 2u, 3u}) {
          std::vector<std::string_view> pieces;
          for (std::size_t at = 0; at < text.size(); at += pieceSize) {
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

TEST(LiteralStream, NoInputGivesTheEmptyLiteral) {
  EXPECT_EQ(StreamInPieces({}, {false, false}, LeadBytes()), R"("")");
}

TEST(LiteralStream, EmptyPiecesChangeNothing) {
  EXPECT_EQ(StreamInPieces({"", "\x95", "", "", "\x5C\r", "", "\n", ""}, {true, true},
                           testing::CodePage(932)),
            WholeTextLiteral("\x95\x5C\r\n", {true, true}, testing::CodePage(932)));
}

TEST(LiteralStream, GivesOutEachPieceAsItComes) {
  LiteralStream stream(LeadBytes(), false, false);
  std::string out;
  stream.Convert("ab\\", out);
  EXPECT_EQ(out, R"("ab\\)");
  stream.Convert("c\r", out);
  EXPECT_EQ(out, R"("ab\\c)") << "a CR waits for the next piece";
  stream.Convert("\n", out);
  EXPECT_EQ(out, "\"ab\\\\c\\r\\n\"\r\n\"");
  stream.Finish(out);
  EXPECT_EQ(out, "\"ab\\\\c\\r\\n\"\r\n\"\"");
}

TEST(LiteralStream, RandomPiecesOfGeneratedTextsGiveTheWholeTextsLiteral) {
  for (const testing::TestCodePage& codePage : testing::AllTestCodePages()) {
    for (const StreamOptions options : kAllOptions) {
      testing::TextGenerator generator(950);
      for (int round = 0; round < 500; ++round) {
        const std::string text = generator.Next(40);
        std::vector<std::string_view> pieces;
        for (std::size_t at = 0; at < text.size();) {
          const std::size_t size = generator.NextBelow(6);
          pieces.push_back(std::string_view(text).substr(at, size));
          at += size;
        }
        ASSERT_EQ(StreamInPieces(pieces, options, codePage.leadBytes),
                  WholeTextLiteral(text, options, codePage.leadBytes))
            << codePage.name << " " << ::testing::PrintToString(text);
      }
    }
  }
}

}  // namespace
}  // namespace quillet
