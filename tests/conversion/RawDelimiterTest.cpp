// RawDelimiterSearch: the first free name in the order of the names, whichever closers the
// text holds, and the same whatever the cuts of the text; texts that take every short name.
#include "internal/RawDelimiter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillet {
namespace {

// The name of `length` characters numbered `number`, the digits in kRawDelimiterDigits.
std::string NameOf(std::size_t length, std::uint64_t number) {
  std::string name(length, ' ');
  for (std::size_t i = length; i-- > 0; number /= kRawDelimiterDigits.size()) {
    name[i] = kRawDelimiterDigits[number % kRawDelimiterDigits.size()];
  }
  return name;
}

// A text holding the closer of every name of `length` characters numbered below `count`.
std::string Closers(std::size_t length, std::uint64_t count) {
  std::string text;
  for (std::uint64_t number = 0; number < count; ++number) {
    text += ')';
    text += NameOf(length, number);
    text += "\" ";
  }
  return text;
}

// Every name of up to `longest` characters taken.
std::string AllClosers(std::size_t longest) {
  std::string text;
  std::uint64_t names = 1;
  for (std::size_t length = 0; length <= longest; ++length, names *= kRawDelimiterDigits.size()) {
    text += Closers(length, names);
  }
  return text;
}

struct DelimiterRow {
  const char* condition;
  std::string text;
  std::string delimiter;
};

const DelimiterRow kDelimiterRows[] = {
    {"no text", "", ""},
    {"no closer", "say \"hi\" (or not)", ""},
    {"an empty closer", "f(x)\"", "a"},
    {"an empty closer after another )", "))\"", "a"},
    {"a closer of a name only", "(a)a\"", ""},
    {"a name without ) before it", "xa\" ab\"", ""},
    {"the empty name and the first taken", ")\" )a\"", "b"},
    {"a name past the longest a delimiter has", ")aaaaaaaaaaaaaaaaa\" )\"", "a"},
    {"a name of other bytes", ")\" )a-b\" )\xE9\"", "a"},
    {"every one-character name", AllClosers(1), "aa"},
    {"lowercase and uppercase names", Closers(0, 1) + Closers(1, 52), "0"},
    {"every name of two characters or fewer", AllClosers(2), "aaa"},
    {"every name of two characters but one",
     Closers(0, 1) + Closers(1, 62) + Closers(2, 3000) + Closers(2, 3002).substr(3001 * (2 + 3)),
     "Wy"},
    {"every name up to 9, then aa to ba", Closers(0, 1) + Closers(1, 62) + Closers(2, 63), "bb"},
};

std::string FoundInPieces(std::string_view text, std::size_t pieceSize) {
  RawDelimiterSearch search;
  do {
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
      search.Scan(text.substr(at, pieceSize));
    }
  } while (!search.FinishPass());
  return search.Delimiter();
}

TEST(RawDelimiter, TheFirstFreeNameInOrder) {
  for (const DelimiterRow& row : kDelimiterRows) {
    SCOPED_TRACE(row.condition);
    EXPECT_EQ(FindRawDelimiter(row.text), row.delimiter);
  }
}

TEST(RawDelimiter, EveryCutGivesTheWholeTextsName) {
  for (const DelimiterRow& row : kDelimiterRows) {
    if (row.text.size() > 100) {
      continue;
    }
    SCOPED_TRACE(row.condition);
    for (std::size_t pieceSize = 1; pieceSize <= row.text.size(); ++pieceSize) {
      EXPECT_EQ(FoundInPieces(row.text, pieceSize), row.delimiter) << "in pieces of " << pieceSize;
    }
  }
  // A closer whose name runs through many cuts, as long as a name can be.
  std::string longest = "x)\" )";
  longest.append(kMaxRawDelimiter, 'a');
  longest += '"';
  for (std::size_t pieceSize : {1u, 2u, 5u, 16u, 17u}) {
    RawDelimiterSearch search;
    for (std::size_t at = 0; at < longest.size(); at += pieceSize) {
      search.Scan(std::string_view(longest).substr(at, pieceSize));
    }
    ASSERT_TRUE(search.FinishPass());
    EXPECT_EQ(search.Delimiter(), "a");
  }
}

// Past the names judged in the first pass, more passes narrow the candidates down: counted
// in the first, none are needed when the first name of the next length is free.
TEST(RawDelimiter, EveryShortNameTakenNeedsMorePassesOnlyWhenLongerOnesAreTaken) {
  const std::string shortNames = AllClosers(RawDelimiterSearch::kExactLength);
  struct Row {
    const char* condition;
    std::string longer;
    std::string delimiter;
    int passes;
  };
  // 70,000 names, more than the slots of one pass, with one missing: two passes narrow them.
  const std::string allButOne = Closers(4, 50000) + Closers(4, 50002).substr(50001 * (4 + 3)) +
                                Closers(4, 70000).substr(50002 * (4 + 3));
  const Row rows[] = {
      {"no longer closer", "", "aaaa", 1},
      {"the first longer names taken", Closers(4, 2), "aaac", 2},
      {"a longer closer once more", Closers(4, 2) + Closers(4, 1), "aaac", 2},
      {"the second name free", ")aaaa\" )aaac\"", "aaab", 2},
      {"all but one of many", allButOne, "anaC", 3},
  };
  ASSERT_EQ(NameOf(4, 50000), "anaC");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.condition);
    const std::string text = shortNames + row.longer;
    RawDelimiterSearch search;
    int passes = 0;
    do {
      search.Scan(text);
      ++passes;
    } while (!search.FinishPass());
    EXPECT_EQ(search.Delimiter(), row.delimiter);
    EXPECT_EQ(passes, row.passes);
  }
}

// A file that grows between passes gives the later pass more closers than the first counted.
TEST(RawDelimiter, ATextThatChangedBetweenPassesIsSearchedAgain) {
  const std::string shortNames = AllClosers(RawDelimiterSearch::kExactLength);
  const std::string first = shortNames + Closers(4, 2);
  const std::string grown = shortNames + Closers(4, 3);
  RawDelimiterSearch search;
  search.Scan(first);
  ASSERT_FALSE(search.FinishPass());
  search.Scan(grown);
  EXPECT_FALSE(search.FinishPass()) << "the names left are all taken now";
  int passes = 0;
  do {
    search.Scan(grown);
    ++passes;
  } while (!search.FinishPass());
  EXPECT_EQ(search.Delimiter(), "aaad");
  EXPECT_EQ(passes, 2);
}

}  // namespace
}  // namespace quillet
