// The finder of literal runs over C++ source: what is a literal, what only looks like one, and
// where each run and piece begins and ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillet/LiteralRuns.h"

namespace quillet {
namespace {

// Each run as the source's bytes, and whether it is complete.
std::vector<std::string> RunsOf(std::string_view source) {
  const LiteralRuns found = FindLiteralRuns(source);
  std::vector<std::string> runs;
  for (const LiteralRun& run : found.runs) {
    // The mark is put into the string itself, so one comparison of vectors checks the bounds, the
    // order and the completeness of the runs.
    runs.push_back(std::string(source.substr(run.begin, run.end - run.begin)) +
                   (run.complete ? "" : " (incomplete)"));
  }
  return runs;
}

// The expected list must match whole, so a run too many fails a case just as a missing one does.
// Several cases end with a plain literal after the tricky part, which shows that the finder picks
// up again at the right place.
TEST(LiteralRunsTest, FindsLiteralsAsALexerDoes) {
  struct Case {
    const char* name;
    std::string source;
    std::vector<std::string> runs;
  };
  // The sources are escaped once for this file: \\\n stands for a backslash and a line break,
  // which is a splice. In "a word that is no prefix", fooR is an identifier, so the run begins at
  // the quote and not at the R. A suffix belongs to its run and makes it incomplete. The delimiter
  // that is too long has 17 characters, one more than C++ allows.
  const std::vector<Case> cases = {
      {"one piece", "auto s = \"a\\\"b\";", {"\"a\\\"b\""}},
      {"pieces across lines and comments",
       "f(\"a\" // c\n  /* d */ \"b\");",
       {"\"a\" // c\n  /* d */ \"b\""}},
      {"prefixes and raw pieces",
       "u8\"a\" u8R\"x(\")\")x\"; L\"w\"; UR\"(q)\"; uR\"(r)\"; LR\"(s)\"",
       {"u8\"a\" u8R\"x(\")\")x\"", "L\"w\"", "UR\"(q)\"", "uR\"(r)\"", "LR\"(s)\""}},
      {"a raw piece holds what would end others",
       "R\"(a\" // \n /* )\" x",
       {"R\"(a\" // \n /* )\""}},
      {"comments hold no literal", "// \"a\"\n/* \"b\" */ x", {}},
      {"a line comment goes on over a splice", "// x \\\n \"no\"\n\"yes\"", {"\"yes\""}},
      {"character literals hold no literal", "c = '\"'; d = u8'\\''; e = L'\"';", {}},
      {"digit separators are no character literals", "n = 1'000'000; s = \"a\";", {"\"a\""}},
      {"header names are no literals",
       "#include <a\"b>\n#  include \"x.h\"\n#include_next <c>\n#define S \"s\"\n",
       {"\"s\""}},
      {"a splice inside a piece", "\"a\\\nb\" x", {"\"a\\\nb\""}},
      {"a splice between pieces", "\"a\" \\\n \"b\"", {"\"a\" \\\n \"b\""}},
      {"a word that is no prefix", "fooR\"x\" u9\"y\"", {"\"x\"", "\"y\""}},
      {"a suffix", "\"abc\"s; \"d\"", {"\"abc\"s (incomplete)", "\"d\""}},
      {"a piece its line ends", "\"abc\nx = \"d\";", {"\"abc (incomplete)", "\"d\""}},
      {"a raw piece never closed", "R\"x(abc)\"", {"R\"x(abc)\" (incomplete)"}},
      {"a raw delimiter too long",
       "R\"12345678901234567(a)12345678901234567\"",
       {"R\"12345678901234567(a)12345678901234567\" (incomplete)"}},
      {"no literal in a number's exponent", "x = 1e+5; y = 0x1p-3'0; \"z\"", {"\"z\""}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(RunsOf(test.source), test.runs);
  }
}

TEST(LiteralRunsTest, PiecesKnowTheirPrefixAndContent) {
  // The first piece spans offsets 4 to 10 with its content at 7 to 9, the second 16 to 27 with its
  // content at 22 to 24. Ends are one past the last byte, so end minus begin is the length. The
  // comment between them belongs to the run but to neither piece.
  const std::string source = "x = u8\"ab\" /**/ u8R\"d(cd)d\";";
  const LiteralRuns found = FindLiteralRuns(source);
  // These two checks stop the test on failure, because the pieces are indexed right below.
  ASSERT_EQ(found.runs.size(), 1u);
  ASSERT_EQ(found.runs[0].pieceCount, 2u);
  const LiteralPiece& first = found.pieces[0];
  const LiteralPiece& second = found.pieces[1];
  EXPECT_EQ(first.prefix, LiteralPrefix::kUtf8);
  EXPECT_FALSE(first.raw);
  EXPECT_EQ(source.substr(first.begin, first.end - first.begin), "u8\"ab\"");
  EXPECT_EQ(source.substr(first.contentBegin, first.contentEnd - first.contentBegin), "ab");
  EXPECT_TRUE(second.raw);
  // The content of a raw piece leaves out the delimiter d and the parentheses as well as the
  // quotes.
  EXPECT_EQ(source.substr(second.contentBegin, second.contentEnd - second.contentBegin), "cd");
  EXPECT_EQ(source.substr(second.begin, second.end - second.begin), "u8R\"d(cd)d\"");
}

}  // namespace
}  // namespace quillet
