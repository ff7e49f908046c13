// A code page's text in blocks, with a mapping of the tests' own that stands for the system's:
// what the blocks give does not depend on where they are cut, the first byte sequence the
// mapping refuses is found at its offset however late in a long block, in a few calls, and on
// the way back the line and column of the first character the code page lacks.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "quillet/CodePageText.h"
#include "quillet/HexDigits.h"
#include "quillet/LeadBytes.h"

namespace quillet {
namespace {

// Code page 932's lead bytes, every character past ASCII given as its bytes in hexadecimal
// within braces ("{835C}"), and a pair with the trail 0x7F refused; counts its calls.
class HexReading final : public CodePageReading {
 public:
  void StartText() override {}
  bool Read(std::string_view characters, std::string& utf8) override {
    ++calls;
    const LeadBytes leadBytes = *LeadBytes::ForDoubleByteCodePage(932);
    for (std::size_t at = 0; at < characters.size(); ++at) {
      const auto byte = static_cast<unsigned char>(characters[at]);
      if (byte < 0x80) {
        utf8 += static_cast<char>(byte);
        continue;
      }
      utf8 += '{';
      utf8 += kHexDigits[byte >> 4];
      utf8 += kHexDigits[byte & 0xF];
      if (leadBytes.IsLeadByte(byte)) {
        if (++at == characters.size() || characters[at] == '\x7F') {
          return false;
        }
        const auto trail = static_cast<unsigned char>(characters[at]);
        utf8 += kHexDigits[trail >> 4];
        utf8 += kHexDigits[trail & 0xF];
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
      EXPECT_EQ(whole.utf8, "a{835C}b{955C}{8140}");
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
    Utf8ToCodePage written(writing, LeadBytes());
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

// Johab as glibc has it: the byte 0x5C is the won sign, U+005C has no byte, and the won sign
// is written as 0x5C. Every other ASCII byte is itself, a pair is its hexadecimal in braces,
// held, as glibc holds a letter that a mark may follow, until the next text or the end.
class JohabWithWonSign final : public CodePageReading, public CodePageWriting {
 public:
  void StartText() override { held.clear(); }
  bool Read(std::string_view characters, std::string& utf8) override {
    const LeadBytes leadBytes = *LeadBytes::ForDoubleByteCodePage(1361);
    for (std::size_t at = 0; at < characters.size(); ++at) {
      utf8 += held;
      held.clear();
      const auto byte = static_cast<unsigned char>(characters[at]);
      if (!leadBytes.IsLeadByte(byte)) {
        utf8 += byte == 0x5C ? std::string(kWonSign) : std::string(1, characters[at]);
        continue;
      }
      const auto trail = static_cast<unsigned char>(characters[++at]);
      held = {'{',
              kHexDigits[byte >> 4],
              kHexDigits[byte & 0xF],
              kHexDigits[trail >> 4],
              kHexDigits[trail & 0xF],
              '}'};
    }
    return true;
  }
  void Finish(std::string& utf8) override {
    utf8 += held;
    held.clear();
  }
  [[nodiscard]] unsigned CodePage() const override { return 1361; }
  bool Write(std::string_view utf8, std::string& bytes) override {
    for (std::size_t at = 0; at < utf8.size(); ++at) {
      if (utf8.substr(at, kWonSign.size()) == kWonSign) {
        bytes += '\x5C';
        at += kWonSign.size() - 1;
      } else if (utf8[at] == '\\') {
        return false;
      } else if (utf8.substr(at, 3) == "\xEA\xB0\x80") {  // U+AC00, the first syllable
        bytes += "\x88\x61";
        at += 2;
      } else {
        bytes += utf8[at];
      }
    }
    return true;
  }

  static constexpr std::string_view kWonSign = "\xE2\x82\xA9";
  std::string held;
};

TEST(CodePageText, ReadsBytesBelow0x80AsAsciiWhateverTheSystemsTable) {
  const LeadBytes leadBytes = *LeadBytes::ForDoubleByteCodePage(1361);
  // 0x5C alone is a backslash; after a lead byte it is a trail byte, and the system's.
  const std::string text = "a\\\x88\x5C\\b\x88\x61";
  for (std::size_t piece = 1; piece <= text.size(); ++piece) {
    SCOPED_TRACE(piece);
    JohabWithWonSign reading;
    CodePageToUtf8 mapped(reading, leadBytes);
    std::string utf8;
    bool good = true;
    for (std::size_t at = 0; good && at < text.size(); at += piece) {
      good = mapped.Feed(text.substr(at, piece), utf8);
    }
    EXPECT_TRUE(good && mapped.Finish(utf8));
    EXPECT_EQ(utf8, "a\\{885C}\\b{8861}");
  }
}

TEST(CodePageText, WritesAsciiAsItsBytesAndNoOtherCharacterBelow0x80) {
  const LeadBytes leadBytes = *LeadBytes::ForDoubleByteCodePage(1361);
  const struct {
    std::string text;
    bool good;
    std::string bytes;   // when good
    std::size_t column;  // of the character refused, on line 1
  } rows[] = {
      {"a\\b\xEA\xB0\x80\\", true, "a\\b\x88\x61\\", 0},
      {"a\\\xE2\x82\xA9", false, "", 3},
      {"\xE2\x82\xA9", false, "", 1},
  };
  for (const auto& row : rows) {
    for (std::size_t piece = 1; piece <= row.text.size(); ++piece) {
      SCOPED_TRACE(::testing::PrintToString(row.text) + " in pieces of " + std::to_string(piece));
      JohabWithWonSign writing;
      Utf8ToCodePage written(writing, leadBytes);
      std::string bytes;
      bool good = true;
      for (std::size_t at = 0; good && at < row.text.size(); at += piece) {
        good = written.Feed(row.text.substr(at, piece), bytes);
      }
      good = good && written.Finish(bytes);
      EXPECT_EQ(good, row.good);
      if (row.good) {
        EXPECT_EQ(bytes, row.bytes);
      } else {
        EXPECT_EQ(written.Problem().line, 1u);
        EXPECT_EQ(written.Problem().column, row.column);
        EXPECT_EQ(written.Problem().codePoint, U'\u20A9');
      }
    }
  }
}

// Code page 932 as a decoder that is not strict might read it: the row of lead 0x85 refused,
// and a pair with the trail 0xFD read as two characters, the lead byte's and the trail's.
class LooseReading final : public CodePageReading {
 public:
  void StartText() override {}
  bool Read(std::string_view characters, std::string& utf8) override {
    for (std::size_t at = 0; at + 1 < characters.size(); at += 2) {
      if (characters[at] == '\x85') {
        return false;
      }
      utf8 += characters[at + 1] == '\xFD' ? "\xEF\xBF\xBD\xEF\xBF\xBD" : "\xE3\x81\x82";
    }
    return true;
  }
  void Finish(std::string&) override {}
  [[nodiscard]] unsigned CodePage() const override { return 932; }
};

TEST(CodePageText, LeadBytesKnowThePairsTheSystemReadsAsOneCharacter) {
  const LeadBytes leadBytes = *LeadBytes::ForDoubleByteCodePage(932);
  LooseReading reading;
  const LeadBytes known = WithCharactersOf(leadBytes, reading);
  const struct {
    unsigned char lead;
    unsigned char trail;
    bool character;
  } rows[] = {
      {0x95, 0x5C, true},  {0x81, 0x40, true},  {0xFC, 0xFE, true},  {0x85, 0x5C, false},
      {0x85, 0x9F, false}, {0x81, 0xFD, false}, {0xE0, 0xFD, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.lead) + " " + ::testing::PrintToString(row.trail));
    EXPECT_TRUE(leadBytes.IsCharacter(row.lead, row.trail));
    EXPECT_EQ(known.IsCharacter(row.lead, row.trail), row.character);
  }
  EXPECT_TRUE(known.IsLeadByte(0x95));
  EXPECT_FALSE(known.IsLeadByte(0xA0));
}

}  // namespace
}  // namespace quillet
