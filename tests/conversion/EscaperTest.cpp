// The Escaper on each vector path the build has: on texts long enough for the vectors, every
// vector path gives the bytes of the byte-at-a-time path with every option and code page,
// whole and streamed, and every path gives the dialog's two conversions the bytes of their
// steps. A path the processor lacks is skipped, with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ReferenceSteps.h"
#include "TestTexts.h"
#include "TestVectorPaths.h"
#include "internal/LiteralStream.h"
#include "internal/RawDelimiter.h"
#include "internal/RawLiteral.h"
#include "quillet/Convert.h"
#include "quillet/CppLiteral.h"

namespace quillet::test {
namespace {

// Plain runs of every length between the generator's pieces, so that special bytes, lead
// bytes and line breaks fall at every offset of the 64-byte blocks, and runs of question
// marks; some texts cross the 4 KiB that the writing pass marks at a time, and some have
// plain runs over several blocks in a row.
std::vector<std::string> LongTexts() {
  static constexpr std::string_view kPlain =
      "The quick brown fox jumps over the lazy dog, 0123456789 times; then it rests.";
  TextGenerator generator(2024);
  std::vector<std::string> texts;
  for (int round = 0; round < 24; ++round) {
    const std::size_t size = round % 6 == 5 ? 4096 + 200 : 81 + generator.NextBelow(400);
    std::string text;
    while (text.size() < size) {
      const std::size_t plain = generator.NextBelow(round % 4 == 3 ? 800 : round % 2 == 0 ? 8 : 70);
      for (std::size_t left = plain; left > 0; left -= std::min(left, kPlain.size())) {
        text += kPlain.substr(0, left);
      }
      text += generator.NextBelow(9) == 0 ? "??" : generator.Next(3);
    }
    texts.push_back(text);
  }
  return texts;
}

// Where two texts first differ; npos when they are the same.
std::size_t FirstDifference(std::string_view a, std::string_view b) {
  const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return inA == a.end() && inB == b.end() ? std::string::npos
                                          : static_cast<std::size_t>(inA - a.begin());
}

class Escaper : public OnVectorPath {
 protected:
  // The tests that hold a path to the byte-at-a-time one have nothing to hold that one to:
  // MakeLiteral's and LiteralStream's own tests hold it to the steps.
  static bool IsTheReference() { return GetParam() == VectorPath::kScalar; }
};

TEST_P(Escaper, EveryOptionGivesTheBytesOfTheScalarPath) {
  if (IsTheReference()) {
    GTEST_SKIP() << "the scalar path is the one the others are held to";
  }
  const std::vector<std::string> texts = LongTexts();
  for (const TestCodePage& codePage : AllTestCodePages()) {
    for (const ConversionOptions& options : AllCombinations(0)) {
      for (const std::string& text : texts) {
        // In storage of its exact size, so that the sanitizer sees any read past the end.
        const std::vector<char> exact(text.begin(), text.end());
        const std::string_view source(exact.data(), exact.size());
        const std::string expected =
            OnScalarPath([&] { return MakeLiteral(source, options, codePage.leadBytes); });
        ASSERT_EQ(MakeLiteral(source, options, codePage.leadBytes), expected)
            << codePage.name << " " << ::testing::PrintToString(text);
      }
    }
  }
}

// UTF-8 texts, with characters read whole that the vector paths find as marked bytes.
TEST_P(Escaper, EveryPrefixGivesTheBytesOfTheScalarPath) {
  if (IsTheReference()) {
    GTEST_SKIP() << "the scalar path is the one the others are held to";
  }
  TextGenerator generator(8);
  std::vector<std::string> texts;
  for (int round = 0; round < 12; ++round) {
    std::string text(generator.NextBelow(200), 'x');
    while (text.size() < 300 + 1000 * static_cast<std::size_t>(round % 3)) {
      text += generator.NextUtf8(6) + std::string(generator.NextBelow(90), 'y');
    }
    texts.push_back(text);
  }
  for (const LiteralPrefix prefix :
       {LiteralPrefix::kUtf8, LiteralPrefix::kUtf16, LiteralPrefix::kUtf32, LiteralPrefix::kWide}) {
    for (ConversionOptions options : AllCombinations(0)) {
      options.prefix = prefix;
      for (const std::string& text : texts) {
        const std::vector<char> exact(text.begin(), text.end());
        const std::string_view source(exact.data(), exact.size());
        const std::string expected =
            OnScalarPath([&] { return MakeLiteral(source, options, LeadBytes()); });
        ASSERT_EQ(MakeLiteral(source, options, LeadBytes()), expected)
            << EncodingOf(prefix).spelling << " " << ::testing::PrintToString(text);
      }
    }
  }
}

// Piece limits counted on the runs between the marks: the shortest a form allows, a block's
// and one longer than most runs, whole and streamed in pieces that cut blocks and the 4 KiB
// marked at a time.
TEST_P(Escaper, EveryPieceLimitGivesTheBytesOfTheScalarPath) {
  if (IsTheReference()) {
    GTEST_SKIP() << "the scalar path is the one the others are held to";
  }
  const std::vector<std::string> texts = LongTexts();
  std::string joined;
  for (const std::string& one : texts) {
    joined += one;
  }
  for (const TestCodePage& codePage : AllTestCodePages()) {
    for (ConversionOptions options : AllCombinations(0)) {
      const std::size_t shortest = MinimumMaxPiece(options, codePage.leadBytes);
      for (const std::size_t limit : {shortest, std::size_t{64}, std::size_t{700}}) {
        options.maxPiece = std::max(limit, shortest);
        const auto name = [&] {
          return codePage.name + ", at most " + std::to_string(options.maxPiece) + ", options " +
                 ::testing::PrintToString(options.escapeControls) +
                 ::testing::PrintToString(options.ascii) +
                 ::testing::PrintToString(options.trigraphSafe);
        };
        for (const std::string& text : texts) {
          const std::vector<char> exact(text.begin(), text.end());
          const std::string_view source(exact.data(), exact.size());
          const std::string expected =
              OnScalarPath([&] { return MakeLiteral(source, options, codePage.leadBytes); });
          ASSERT_EQ(MakeLiteral(source, options, codePage.leadBytes), expected)
              << name() << " " << ::testing::PrintToString(text);
        }
        const auto stream = [&](std::size_t pieceSize) {
          LiteralStream literal(codePage.leadBytes, options);
          std::string out;
          for (std::size_t at = 0; at < joined.size(); at += pieceSize) {
            literal.Convert(std::string_view(joined).substr(at, pieceSize), out);
          }
          literal.Finish(out);
          return out;
        };
        const std::string expected = OnScalarPath([&] { return stream(joined.size()); });
        for (const std::size_t pieceSize : {std::size_t{130}, std::size_t{4096 + 33}}) {
          ASSERT_EQ(stream(pieceSize), expected) << name() << ", streamed in " << pieceSize;
        }
      }
    }
  }
}

// The value of a literal, from which its code units are counted and its array is made, finds its
// runs with the vector finder: under a target that limits the whole literal, texts that go out
// as literals and one that goes out as an array, ordinary and raw, with the text steps.
TEST_P(Escaper, CountsAndArraysGiveTheBytesOfTheScalarPath) {
  if (IsTheReference()) {
    GTEST_SKIP() << "the scalar path is the one the others are held to";
  }
  std::vector<std::string> texts = LongTexts();
  std::string joined;
  while (joined.size() <= 65535) {
    for (const std::string& text : LongTexts()) {
      joined += text;
    }
  }
  texts.push_back(joined);
  for (const TestCodePage& codePage : AllTestCodePages()) {
    for (const bool raw : {false, true}) {
      CodeOptions options{.conversion = {.doublePercent = true, .html = true},
                          .raw = raw,
                          .declareName = "text",
                          .target = CompilerTarget::kPortable};
      for (const std::string& text : texts) {
        const std::vector<char> exact(text.begin(), text.end());
        const std::string_view source(exact.data(), exact.size());
        std::string expected;
        const ConvertReport expectedReport = OnScalarPath(
            [&] { return ConvertText(source, codePage.leadBytes, options, expected); });
        std::string code;
        const ConvertReport report = ConvertText(source, codePage.leadBytes, options, code);
        ASSERT_EQ(code, expected) << codePage.name << (raw ? ", raw " : " ") << text.size();
        ASSERT_EQ(report.array, expectedReport.array);
        ASSERT_EQ(report.literalBytes, expectedReport.literalBytes);
      }
    }
  }
}

// The raw literal finds the ends of its runs with the vector finder: texts with backslashes,
// blanks and line breaks at every offset of the blocks, with and without a piece limit, whole
// and streamed.
TEST_P(Escaper, RawLiteralsGiveTheBytesOfTheScalarPath) {
  if (IsTheReference()) {
    GTEST_SKIP() << "the scalar path is the one the others are held to";
  }
  std::vector<std::string> texts = LongTexts();
  std::string splices;
  for (std::size_t k = 0; k < 300; ++k) {
    splices += std::string(k % 67, 'x') + (k % 3 == 0 ? "\\ \r\n" : k % 3 == 1 ? "\\\n" : "\r\r\n");
  }
  texts.push_back(splices);
  for (const TestCodePage& codePage : AllTestCodePages()) {
    for (ConversionOptions options : AllCombinations(0)) {
      if (options.lineBreaks != LineBreaks::kCrLf || options.escapeControls ||
          options.trigraphSafe) {
        continue;  // options that change nothing in a raw literal
      }
      const std::size_t shortest = MinimumRawMaxPiece(options, codePage.leadBytes);
      for (const std::size_t limit : {std::size_t{0}, shortest, std::size_t{65}}) {
        options.maxPiece = limit == 0 ? 0 : std::max(limit, shortest);
        for (const std::string& text : texts) {
          const std::vector<char> exact(text.begin(), text.end());
          const std::string_view source(exact.data(), exact.size());
          const std::string expected =
              OnScalarPath([&] { return MakeRawLiteral(source, options, codePage.leadBytes); });
          ASSERT_EQ(MakeRawLiteral(source, options, codePage.leadBytes), expected)
              << codePage.name << ", at most " << options.maxPiece << " "
              << ::testing::PrintToString(text);
          RawLiteralStream stream(codePage.leadBytes, options, FindRawDelimiter(source));
          std::string streamed;
          for (std::size_t at = 0; at < source.size(); at += 97) {
            stream.Convert(source.substr(at, 97), streamed);
          }
          stream.Finish(streamed);
          ASSERT_EQ(streamed, expected) << codePage.name << ", streamed";
        }
      }
    }
  }
}

// Pieces just long enough for a block, cut inside blocks and across the 4 KiB marked at a
// time.
TEST_P(Escaper, StreamedPiecesGiveTheBytesAndWarningOfTheScalarPath) {
  if (IsTheReference()) {
    GTEST_SKIP() << "the scalar path is the one the others are held to";
  }
  struct Streamed {
    std::string out;
    bool wroteUnescapedControl;
    bool operator==(const Streamed&) const = default;
  };
  const auto stream = [](std::string_view text, std::size_t pieceSize,
                         const ConversionOptions& options, const LeadBytes& leadBytes) {
    LiteralStream literal(leadBytes, options);
    Streamed streamed;
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
      literal.Convert(text.substr(at, pieceSize), streamed.out);
    }
    literal.Finish(streamed.out);
    streamed.wroteUnescapedControl = literal.WroteUnescapedControl();
    return streamed;
  };
  std::string text;
  for (const std::string& one : LongTexts()) {
    text += one;
  }
  for (const TestCodePage& codePage : AllTestCodePages()) {
    for (const ConversionOptions& options : AllCombinations(0)) {
      const Streamed expected =
          OnScalarPath([&] { return stream(text, text.size(), options, codePage.leadBytes); });
      for (std::size_t pieceSize : {std::size_t{130}, std::size_t{1000}, std::size_t{4096 + 33}}) {
        const Streamed streamed = stream(text, pieceSize, options, codePage.leadBytes);
        ASSERT_EQ(streamed.out, expected.out) << codePage.name << ", pieces of " << pieceSize;
        ASSERT_EQ(streamed.wroteUnescapedControl, expected.wroteUnescapedControl)
            << codePage.name << ", pieces of " << pieceSize;
      }
    }
  }
}

// Long texts, over 64 KiB: one that grows evenly, and one whose dense parts lie apart, between
// long plain stretches.
TEST_P(Escaper, LongTextsGiveTheBytesOfTheStepsWhereverTheyGrow) {
  std::string typical;
  const std::vector<std::string> texts = LongTexts();
  while (typical.size() < 300 * 1024) {
    for (const std::string& one : texts) {
      typical += one;
    }
  }
  constexpr std::size_t kPart = 40 * 1024;  // an eighth of the text: a sample at its start
  std::string part(8 * 1024, 'x');
  while (part.size() < kPart) {
    part += "\"&<\r\n\x95\x5C\\%>";
  }
  part.resize(kPart);
  std::string denseBetweenSamples;
  for (int k = 0; k < 8; ++k) {
    denseBetweenSamples += part;
  }
  for (const TestCodePage& codePage : AllTestCodePages()) {
    for (const std::string* text : {&typical, &denseBetweenSamples}) {
      for (const bool doublePercent : {false, true}) {
        const std::string literal = MakeCppLiteral(*text, doublePercent, codePage.leadBytes);
        const std::pair converted{literal, EscapeForHtml(literal, codePage.leadBytes)};
        const std::string stepByStep =
            StepByStepCppLiteral(*text, doublePercent, codePage.leadBytes);
        const std::pair expected{stepByStep,
                                 StepByStepEscapeForHtml(stepByStep, codePage.leadBytes)};
        // Compared whole, but reported by the first byte that differs: the texts are long.
        ASSERT_EQ(FirstDifference(converted.first, expected.first), std::string::npos)
            << codePage.name << ", a text of " << text->size() << " bytes";
        ASSERT_EQ(FirstDifference(converted.second, expected.second), std::string::npos)
            << codePage.name << ", a text of " << text->size() << " bytes, in HTML";
      }
    }
  }
}

TEST_P(Escaper, TheDialogsConversionsGiveTheBytesOfTheirSteps) {
  for (const TestCodePage& codePage : AllTestCodePages()) {
    for (const std::string& text : LongTexts()) {
      for (const bool doublePercent : {false, true}) {
        const std::string literal = MakeCppLiteral(text, doublePercent, codePage.leadBytes);
        const std::string stepByStep =
            StepByStepCppLiteral(text, doublePercent, codePage.leadBytes);
        ASSERT_EQ(literal, stepByStep) << codePage.name << " " << ::testing::PrintToString(text);
        ASSERT_EQ(EscapeForHtml(literal, codePage.leadBytes),
                  StepByStepEscapeForHtml(stepByStep, codePage.leadBytes))
            << codePage.name << " " << ::testing::PrintToString(text);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BuiltPaths, Escaper, ::testing::ValuesIn(kBuiltVectorPaths),
                         VectorPathParamName);

}  // namespace
}  // namespace quillet::test
