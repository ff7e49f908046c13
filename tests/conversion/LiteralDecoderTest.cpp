// LiteralDecoder: the bytes of literals as a compiler reads them, malformed input with its
// line and column, and the way back from every literal MakeLiteral writes.
#include "LiteralDecoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CppLiteral.h"
#include "TestTexts.h"

namespace quillet {
namespace {

using test::CodePage;

// The decoded bytes, or nothing when the input is malformed.
std::optional<std::string> Decode(const std::vector<std::string_view>& pieces,
                                  const LeadBytes& leadBytes,
                                  LiteralDecoder::Problem* problem = nullptr) {
  LiteralDecoder decoder(leadBytes);
  std::string out;
  bool good = true;
  for (std::string_view piece : pieces) {
    good = good && decoder.Decode(piece, out);
  }
  good = good && decoder.Finish(out);
  if (problem != nullptr) {
    *problem = decoder.GetProblem();
  }
  return good ? std::optional<std::string>(out) : std::nullopt;
}

struct DecodeRow {
  const char* condition;
  unsigned codePage;
  std::string_view literal;
  std::string_view bytes;
};

const DecodeRow kDecodeRows[] = {
    {"the empty literal", 0, R"("")", ""},
    {"plain text", 0, R"("abc")", "abc"},
    {"simple escapes", 0, R"("\'\"\?\\\a\b\f\n\r\t\v")", "'\"?\\\a\b\f\n\r\t\v"},
    {"octal of one, two and three digits", 0, R"("\0\12\101\1014")",
     std::string_view("\0\n\x41\x41"
                      "4",
                      5)},
    {"octal ends at a non-octal digit", 0, R"("\18")",
     "\x01"
     "8"},
    {"hex of any length", 0, R"("\x41\x0041\xfF")", "AA\xFF"},
    {"hex ends at a non-hex byte", 0, R"("\x41g")", "Ag"},
    {"adjacent pieces", 0, R"("a""b")", "ab"},
    {"pieces on lines", 0, "\"a\\r\\n\"\r\n\"b\"", "a\r\nb"},
    {"white space and comments between pieces", 0,
     "  \"a\" // one\n\t/* two\n * three */ \"b\"\n// end", "ab"},
    {"raw line breaks and control bytes inside", 0, "\"a\nb\rc\x01\"", "a\nb\rc\x01"},
    {"a trail byte 0x5C is no escape", 932, "\"\x95\x5C\"", "\x95\x5C"},
    {"a trail byte quote does not end the piece", 932, "\"\x81\x22\"", "\x81\x22"},
    {"the same bytes in a single-byte code page", 0, "\"\x95\\\\\"", "\x95\\"},
    {"a lead byte before the last quote", 932, "\"a\x95\"", "a\x95"},
    {"a lead byte before the last quote and a line break", 932, "\"a\x95\"\r\n", "a\x95"},
    {"a lead byte and quote with more after", 932, "\"\x95\" \"", "\x95\" "},
    {"percent signs as they are", 0, R"("100%%")", "100%%"},
    {"entities as they are", 0, R"("&lt;")", "&lt;"},
};

TEST(LiteralDecoder, GivesTheBytesACompilerWould) {
  for (const DecodeRow& row : kDecodeRows) {
    SCOPED_TRACE(row.condition);
    const std::optional<std::string> bytes = Decode({row.literal}, CodePage(row.codePage));
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, row.bytes);
  }
}

struct MalformedRow {
  std::string_view input;
  std::size_t line;
  std::size_t column;
  std::string_view what;
};

const MalformedRow kMalformedRows[] = {
    {"", 1, 1, "no string literal"},
    {"  // only a comment\n", 2, 1, "no string literal"},
    {"abc", 1, 1, "expected a string literal, found 'a'"},
    {"\"a\" ;", 1, 5, "expected a string literal, found ';'"},
    {"\"a\"\n\n  x\"b\"", 3, 3, "expected a string literal, found 'x'"},
    {"\"a\" /x", 1, 5, "expected a string literal, found '/'"},
    {"\"a\" /", 1, 5, "expected a string literal, found '/'"},
    {"\"ab", 1, 1, "missing terminating \" character"},
    {"\"a\"\n  \"b\\\"", 2, 3, "missing terminating \" character"},
    {"\"a\\q\"", 1, 3, "unknown escape sequence: backslash and 'q'"},
    {"\"\\8\"", 1, 2, "unknown escape sequence: backslash and '8'"},
    {"\"\\x\"", 1, 2, "\\x used with no following hex digits"},
    {"\"\\x100\"", 1, 2, "hex escape sequence out of range"},
    {"\"\\400\"", 1, 2, "octal escape sequence out of range"},
    {"\"\\u00e9\"", 1, 2, "universal character names are not supported"},
    {"\"a\" /* open", 1, 12, "unterminated comment"},
    {"L\"a\"", 1, 1, "expected a string literal, found 'L'"},
};

TEST(LiteralDecoder, MalformedInputIsNamedWithItsLineAndColumn) {
  for (const MalformedRow& row : kMalformedRows) {
    SCOPED_TRACE(::testing::PrintToString(row.input));
    LiteralDecoder::Problem problem;
    EXPECT_FALSE(Decode({row.input}, LeadBytes(), &problem).has_value());
    EXPECT_EQ(problem.line, row.line);
    EXPECT_EQ(problem.column, row.column);
    EXPECT_EQ(problem.what, row.what);
  }
}

TEST(LiteralDecoder, StopsAtTheFirstProblem) {
  LiteralDecoder decoder{LeadBytes()};
  std::string out;
  EXPECT_FALSE(decoder.Decode("\"a\\q\"\"b\"", out));
  EXPECT_FALSE(decoder.Decode("\"c\"", out));
  EXPECT_FALSE(decoder.Finish(out));
  EXPECT_EQ(decoder.GetProblem().column, 3u);
  EXPECT_EQ(out, "a");
}

// Every option that keeps the bytes (not percent doubling, not HTML), with and without a
// maximum piece length.
std::vector<ConversionOptions> OptionsThatKeepTheBytes() {
  std::vector<ConversionOptions> all;
  for (unsigned bits = 0; bits < 32; ++bits) {
    all.push_back({.lineBreaks = (bits & 1) != 0 ? LineBreaks::kAny : LineBreaks::kCrLf,
                   .escapeControls = (bits & 2) != 0,
                   .trigraphSafe = (bits & 4) != 0,
                   .ascii = (bits & 8) != 0,
                   .maxPiece = (bits & 16) != 0 ? 9u : 0u});
  }
  return all;
}

TEST(LiteralDecoder, GivesBackTheTextOfEveryLiteral) {
  for (const test::TestCodePage& codePage : test::AllTestCodePages()) {
    for (const ConversionOptions& options : OptionsThatKeepTheBytes()) {
      test::TextGenerator generator(1999);
      for (int round = 0; round < 200; ++round) {
        std::string text = generator.Next(20);
        if (round % 3 == 0) {
          text += "??" + generator.Next(3);
        }
        const std::string literal = MakeLiteral(text, options, codePage.leadBytes);
        const std::optional<std::string> back = Decode({literal}, codePage.leadBytes);
        ASSERT_TRUE(back.has_value()) << codePage.name << " " << ::testing::PrintToString(literal);
        ASSERT_EQ(*back, text) << codePage.name << " " << ::testing::PrintToString(literal);
      }
    }
  }
}

TEST(LiteralDecoder, EverySplitPointGivesTheSameBytes) {
  const std::string_view inputs[] = {
      R"("a\101\x42" /* c */ "\n" // d)"
      "\n\"\x95\x5C\x81\"\"",
      "\"\x95\"  \r\n",
      "\"\x95\" x",
      "\"\\0\\12\\x7\" \"\\1234\"",
  };
  for (std::string_view input : inputs) {
    const std::optional<std::string> whole = Decode({input}, CodePage(932));
    for (std::size_t split = 0; split <= input.size(); ++split) {
      EXPECT_EQ(Decode({input.substr(0, split), input.substr(split)}, CodePage(932)), whole)
          << ::testing::PrintToString(input) << " split at " << split;
    }
  }
}

}  // namespace
}  // namespace quillet
