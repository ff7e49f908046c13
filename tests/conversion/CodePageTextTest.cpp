// A code page's text in blocks, with a mapping of the tests' own that stands for the system's:
// what the blocks give does not depend on where they are cut, the first byte sequence the
// mapping refuses is found at its offset however late in a long block, in a few calls, and on
// the way back the line and column of the first character the code page lacks.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "CodePageText.h"
#include "LeadBytes.h"

namespace quillet {
namespace {

// Code page 932's lead bytes, every character given as its bytes in hexadecimal within braces
// ("{41}", "{835C}"), and a pair with the trail 0x7F refused; counts its calls.
class HexReading final : public CodePageReading {
 public:
  void StartText() override {}
  bool Read(std::string_view characters, std::string& utf8) override {
    ++calls;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const LeadBytes leadBytes = *LeadBytes::ForDoubleByteCodePage(932);
    for (std::size_t at = 0; at < characters.size(); ++at) {
      const auto byte = static_cast<unsigned char>(characters[at]);
      utf8 += '{';
      utf8 += kDigits[byte >> 4];
      utf8 += kDigits[byte & 0xF];
      if (leadBytes.IsLeadByte(byte)) {
        if (++at == characters.size() || characters[at] == '\x7F') {
          return false;
        }
        const auto trail = static_cast<unsigned char>(characters[at]);
        utf8 += kDigits[trail >> 4];
        utf8 += kDigits[trail & 0xF];
      }
      utf8 += '}';
    }
    return true;
  }
  void Finish(std::string&) override {}
  [[nodiscard]] unsigned CodePage() const override { return 932; }
  int calls = 0;
};

struct Mapped {
  bool good;
  std::string utf8;
  std::uint64_t invalidAt;
  std::string invalidBytes;
};

// The text fed in pieces of `piece` bytes, 0 for whole.
Mapped MappedInPieces(std::string_view text, std::size_t piece, HexReading& reading) {
  const LeadBytes leadBytes = *LeadBytes::ForDoubleByteCodePage(932);
  CodePageToUtf8 mapped(reading, leadBytes);
  Mapped result{true, {}, 0, {}};
  for (std::size_t at = 0; result.good && at < text.size();
       at += piece == 0 ? text.size() : piece) {
    result.good = mapped.Feed(text.substr(at, piece == 0 ? text.size() : piece), result.utf8);
  }
  result.good = result.good && mapped.Finish(result.utf8);
  result.invalidAt = mapped.InvalidAt();
  result.invalidBytes = mapped.InvalidBytes();
  return result;
}

TEST(CodePageText, GivesTheSameWhereverTheTextIsCut) {
  const struct {
    std::string text;
    bool good;
    std::uint64_t invalidAt;
    std::string invalidBytes;
  } rows[] = {
      {"a\x83\x5C"
       "b\x95\x5C\x81\x40",
       true, 0, ""},
      {"ab\x83\x7F"
       "c",
       false, 2, "\x83\x7F"},
      {"abc\x95", false, 3, "\x95"},
      {"\x95\x5C\x95", false, 2, "\x95"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.text));
    HexReading reading;
    const Mapped whole = MappedInPieces(row.text, 0, reading);
    EXPECT_EQ(whole.good, row.good);
    if (row.good) {
      EXPECT_EQ(whole.utf8, "{61}{835C}{62}{955C}{8140}");
    } else {
      EXPECT_EQ(whole.invalidAt, row.invalidAt);
      EXPECT_EQ(whole.invalidBytes, row.invalidBytes);
    }
    for (std::size_t piece = 1; piece < row.text.size(); ++piece) {
      const Mapped cut = MappedInPieces(row.text, piece, reading);
      EXPECT_EQ(cut.good, whole.good) << piece;
      EXPECT_EQ(cut.invalidAt, whole.invalidAt) << piece;
      EXPECT_EQ(cut.invalidBytes, whole.invalidBytes) << piece;
      if (whole.good) {
        EXPECT_EQ(cut.utf8, whole.utf8) << piece;
      }
    }
  }
}

TEST(CodePageText, FindsAFaultLateInALongBlockInFewCalls) {
  std::string text;
  while (text.size() < 1024 * 1024) {
    text += "a\x83\x5C";
  }
  const std::size_t fault = text.size();
  text +=
      "\x83\x7F"
      "bc";
  HexReading reading;
  const Mapped result = MappedInPieces(text, 0, reading);
  EXPECT_FALSE(result.good);
  EXPECT_EQ(result.invalidAt, fault);
  EXPECT_LT(reading.calls, 50) << "the block was searched a character at a time";
}

// Refuses the euro sign, which code page 437 has not, and copies every other character.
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

TEST(CodePageText, NamesTheLineAndColumnOfACharacterTheCodePageLacks) {
  const std::string text = "caf\xC3\xA9\r\nline two \xE2\x82\xAC 5";
  for (std::size_t piece = 1; piece <= text.size(); ++piece) {
    SCOPED_TRACE(piece);
    WritingWithoutEuro writing;
    Utf8ToCodePage written(writing);
    std::string bytes;
    bool good = true;
    for (std::size_t at = 0; good && at < text.size(); at += piece) {
      good = written.Feed(text.substr(at, piece), bytes);
    }
    good = good && written.Finish(bytes);
    EXPECT_FALSE(good);
    EXPECT_EQ(written.Problem().line, 2u);
    EXPECT_EQ(written.Problem().column, 10u);
    EXPECT_TRUE(written.Problem().isCharacter);
    EXPECT_EQ(written.Problem().codePoint, U'\u20AC');
  }
}

}  // namespace
}  // namespace quillet
