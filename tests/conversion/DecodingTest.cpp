// The way back as one run: each way it ends, with the facts its report gives, and the bytes
// it gave before.
#include "quillet/Decoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillet {
namespace {

using Outcome = DecodeReport::Outcome;

// A code page that writes every UTF-8 character but the euro sign as it is.
class WritingWithoutEuro final : public CodePageWriting {
 public:
  bool Write(std::string_view utf8, std::string& bytes) override {
    if (utf8.find("\xE2\x82\xAC") != std::string_view::npos) {
      return false;
    }
    bytes += utf8;
    return true;
  }
};

// The code in blocks of a few bytes, so that the run goes on across them; or failing to read
// after them.
class CodeInBlocks final : public TextSource {
 public:
  CodeInBlocks(std::string_view code, bool readFails) : m_code(code), m_readFails(readFails) {}
  bool Read(std::string_view& bytes) override {
    if (m_code.empty() && m_readFails) {
      return false;
    }
    bytes = m_code.substr(0, 3);
    m_code.remove_prefix(bytes.size());
    return true;
  }
  bool StartOver() override { return false; }
  [[nodiscard]] std::string Problem() const override { return "the disk is gone"; }

 private:
  std::string_view m_code;
  bool m_readFails;
};

// Takes the bytes until it has taken `room` writes, then fails.
class SinkWithRoom final : public CodeSink {
 public:
  explicit SinkWithRoom(std::size_t room) : m_room(room) {}
  bool Write(std::string& code) override {
    if (m_room == 0) {
      return false;
    }
    --m_room;
    taken += code;
    code.clear();
    return true;
  }
  [[nodiscard]] std::string Problem() const override { return "the disk is full"; }
  std::string taken;

 private:
  std::size_t m_room;
};

enum class CodePage { kNone, kWriting, kAskedForButMissing };

struct DecodeCase {
  const char* name;
  std::string_view code;
  CodePage codePage;
  bool readFails;
  std::size_t sinkRoom;
  Outcome outcome;
  std::string_view taken;  // the bytes the sink took
  std::string_view problem;
  std::uint64_t line;
  std::uint64_t column;
  char32_t codePoint;
};

constexpr std::size_t kRoom = 1000;

const std::vector<DecodeCase> kCases = {
    {"a literal, whole", R"("a\tb" "c")", CodePage::kNone, false, kRoom, Outcome::kWritten, "a\tbc",
     "", 0, 0, 0},
    {"a Unicode literal as UTF-8 without a code page", R"(u"\u00E9")", CodePage::kNone, false,
     kRoom, Outcome::kWritten, "\xC3\xA9", "", 0, 0, 0},
    {"a Unicode literal in a code page", R"(u"\u00E9")", CodePage::kWriting, false, kRoom,
     Outcome::kWritten, "\xC3\xA9", "", 0, 0, 0},
    {"bytes need no code page that is missing", R"("ab")", CodePage::kAskedForButMissing, false,
     kRoom, Outcome::kWritten, "ab", "", 0, 0, 0},
    {"a Unicode literal in a code page that is missing", R"(u"ab")", CodePage::kAskedForButMissing,
     false, kRoom, Outcome::kNoCodePage, "", "", 0, 0, 0},
    {"a malformed literal gives what came before the fault", "\"abcdef\\q\"", CodePage::kNone,
     false, kRoom, Outcome::kMalformed, "abcdef", "", 1, 8, 0},
    {"malformed outweighs a code page that is missing", "u\"ab\" x", CodePage::kAskedForButMissing,
     false, kRoom, Outcome::kMalformed, "", "", 1, 7, 0},
    {"a character the code page lacks, on the text's second line", "u8\"ab\\ncd\\u20AC\"",
     CodePage::kWriting, false, kRoom, Outcome::kNotWritable, "ab\ncd", "", 2, 3, U'\u20AC'},
    {"a literal cut short", R"("ab)", CodePage::kNone, false, kRoom, Outcome::kMalformed, "ab", "",
     1, 1, 0},
    {"a read that fails", R"("abcdef")", CodePage::kNone, true, kRoom, Outcome::kReadFailed,
     "abcdef", "the disk is gone", 0, 0, 0},
    {"a write that fails", R"("abcdef")", CodePage::kNone, false, 1, Outcome::kWriteFailed, "ab",
     "the disk is full", 0, 0, 0},
};

TEST(Decoding, EndsAsItsReportSays) {
  WritingWithoutEuro writing;
  for (const DecodeCase& row : kCases) {
    SCOPED_TRACE(row.name);
    DecodeOptions options;
    options.inCodePage = row.codePage != CodePage::kNone;
    options.writing = row.codePage == CodePage::kWriting ? &writing : nullptr;
    options.codePage = 437;
    CodeInBlocks source(row.code, row.readFails);
    SinkWithRoom sink(row.sinkRoom);
    const DecodeReport report = Decode(source, sink, options);
    EXPECT_EQ(report.outcome, row.outcome);
    EXPECT_EQ(sink.taken, row.taken);
    if (!row.problem.empty()) {
      EXPECT_EQ(report.problem, row.problem);
    }
    if (row.outcome == Outcome::kMalformed) {
      EXPECT_FALSE(report.problem.empty());
    }
    if (row.outcome == Outcome::kMalformed || row.outcome == Outcome::kNotWritable) {
      EXPECT_EQ(report.line, row.line);
      EXPECT_EQ(report.column, row.column);
    }
    if (row.outcome == Outcome::kNotWritable) {
      EXPECT_TRUE(report.isCharacter);
      EXPECT_EQ(report.codePoint, row.codePoint);
      EXPECT_EQ(report.codePage, 437u);
    }
  }
}

TEST(Decoding, AWholeCodeGivesWhatTheRunInBlocksGives) {
  const std::string code = "L\"x\\u00E9\" /* c */ L\"\\U0001F600\"";
  std::string whole;
  const DecodeReport report = DecodeText(code, DecodeOptions{}, whole);
  EXPECT_EQ(report.outcome, Outcome::kWritten);
  EXPECT_EQ(whole, "x\xC3\xA9\xF0\x9F\x98\x80");
  CodeInBlocks source(code, false);
  SinkWithRoom sink(kRoom);
  EXPECT_EQ(Decode(source, sink, DecodeOptions{}).outcome, Outcome::kWritten);
  EXPECT_EQ(sink.taken, whole);
}

}  // namespace
}  // namespace quillet
