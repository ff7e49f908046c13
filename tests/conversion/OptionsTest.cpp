// MakeLiteral with the command-line converter's options: each option on worked cases, every
// combination against the step-by-step reference, piece lengths, and the smallest maximum.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ReferenceSteps.h"
#include "TestTexts.h"
#include "quillet/Convert.h"
#include "quillet/CppLiteral.h"

namespace quillet {
namespace {

using test::CodePage;

// Holds MakeLiteral to its output bytes in two ways: against literals written out by hand in a
// table, and against test::StepByStepLiteral on generated texts under many option sets. The table
// also runs through the step-by-step reference, which ties the reference to fixed bytes before the
// generated texts rely on it. Texts come from fixed seeds, so a failure can be repeated. Option
// sets whose maximum is below MinimumMaxPiece are skipped, and the last test pins that function's
// own values.
constexpr ConversionOptions kAny{.lineBreaks = LineBreaks::kAny};
constexpr ConversionOptions kControls{.escapeControls = true};
constexpr ConversionOptions kTrigraphs{.trigraphSafe = true};
constexpr ConversionOptions kAscii{.ascii = true};
constexpr ConversionOptions kAnyAndControls{.lineBreaks = LineBreaks::kAny, .escapeControls = true};
constexpr ConversionOptions kU8{.prefix = LiteralPrefix::kUtf8};
constexpr ConversionOptions kU8Ascii{.ascii = true, .prefix = LiteralPrefix::kUtf8};
constexpr ConversionOptions kU16{.prefix = LiteralPrefix::kUtf16};
constexpr ConversionOptions kU32{.prefix = LiteralPrefix::kUtf32};
constexpr ConversionOptions kWide{.prefix = LiteralPrefix::kWide};

struct OptionRow {
  // Goes into the failure trace of both tests that walk the table, so it has to tell the rows
  // apart.
  const char* condition;
  ConversionOptions options;
  unsigned codePage;  // 0: single-byte
  // A view built from a plain string literal stops at the first NUL, so a source with a NUL byte
  // needs its length given, as the octal row does with 4.
  std::string_view source;
  std::string_view literal;
};

// In the expected literals an escaped \\r\\n is text inside a piece, while a bare \r\n is the real
// line break between two pieces. A text that ends in a break that ends a piece gets an empty last
// piece. The maximum counts the characters between the quotes as written: with 4, ab followed by
// CR LF would need 2 + 4, so the break's escape moves to a piece of its own, which it fills and
// ends.
const OptionRow kOptionRows[] = {
    {"no options: lone LF copied", {}, 0, "a\nb", "\"a\nb\""},
    {"any: lone LF ends a piece", kAny, 0, "a\nb", "\"a\\n\"\r\n\"b\""},
    {"any: lone CR ends a piece", kAny, 0, "a\rb", "\"a\\r\"\r\n\"b\""},
    {"any: CR LF is still one break", kAny, 0, "a\r\nb", "\"a\\r\\n\"\r\n\"b\""},
    {"any: LF CR is two breaks", kAny, 0, "\n\r", "\"\\n\"\r\n\"\\r\"\r\n\"\""},
    {"any: CR at the end", kAny, 0, "a\r", "\"a\\r\"\r\n\"\""},
    {"any: tab and control bytes stay", kAny, 0, "\t\x01", "\"\t\x01\""},
    {"any: CR after a lead byte is its trail", kAny, 932, "\x95\r\n", "\"\x95\r\\n\"\r\n\"\""},
    {"controls: named escapes", kControls, 0, "\a\b\t\v\f", R"("\a\b\t\v\f")"},
    {"controls: lone LF and CR escaped in one piece", kControls, 0, "a\nb\rc", R"("a\nb\rc")"},
    {"controls: CR LF still ends a piece", kControls, 0, "a\r\nb", "\"a\\r\\n\"\r\n\"b\""},
    {"controls: octal takes no following digit", kControls, 0,
     std::string_view("\0"
                      "1\x1F"
                      "7",
                      4),
     R"("\0001\0377")"},
    {"controls: DEL", kControls, 0, "\x7F", R"("\177")"},
    {"controls: bytes of 0x80 and above stay", kControls, 0, "\x80\xFF", "\"\x80\xFF\""},
    {"controls: a control trail byte makes the character octal", kControls, 932, "\x95\n",
     R"("\225\012")"},
    {"controls: other trail bytes pass through", kControls, 932, "\x95\x5C", "\"\x95\x5C\""},
    {"controls: a lead byte ending the text is octal", kControls, 932, "a\x95", R"("a\225")"},
    {"any and controls: every kind at once", kAnyAndControls, 0, "\x01\n\r\r\n\t",
     "\"\\001\\n\"\r\n\"\\r\"\r\n\"\\r\\n\"\r\n\"\\t\""},
    {"trigraphs: a single ? stays", kTrigraphs, 0, "a?b?", R"("a?b?")"},
    {"trigraphs: the second ? is escaped", kTrigraphs, 0, "?\?=", R"("?\?=")"},
    {"trigraphs: every ? after a ?", kTrigraphs, 0, "???\?'", R"("?\?\?\?'")"},
    {"trigraphs: across a line break", kTrigraphs, 0, "?\r\n?", "\"?\\r\\n\"\r\n\"?\""},
    {"trigraphs: a trail byte ? is no ?", kTrigraphs, 932, "\x81??", "\"\x81??\""},
    {"ascii: high bytes octal", kAscii, 0, "\x80\xA9\xFF", R"("\200\251\377")"},
    {"ascii: both bytes of a double-byte character", kAscii, 932, "\x95\x5C", R"("\225\134")"},
    {"ascii: a lead byte ending the text", kAscii, 932, "\x95", R"("\225")"},
    {"ascii: ASCII stays", kAscii, 932, "a\\b\x7F", "\"a\\\\b\x7F\""},
    {"max piece: split between characters",
     {.maxPiece = 4},
     0,
     "abcdefghi",
     "\"abcd\"\r\n\"efgh\"\r\n\"i\""},
    {"max piece: an escape is not cut", {.maxPiece = 4}, 0, "abc\\d", "\"abc\"\r\n\"\\\\d\""},
    {"max piece: the line break escape counts",
     {.maxPiece = 4},
     0,
     "ab\r\ncd",
     "\"ab\"\r\n\"\\r\\n\"\r\n\"cd\""},
    {"max piece: a double-byte character is not cut",
     {.maxPiece = 4},
     932,
     "abc\x95\x5C",
     "\"abc\"\r\n\"\x95\x5C\""},
    {"max piece: exactly full", {.maxPiece = 4}, 0, "abcd", R"("abcd")"},
    {"max piece: HTML entities count whole",
     {.html = true, .maxPiece = 5},
     0,
     "ab&",
     "\"ab\"\r\n\"&amp;\""},
    {"max piece: empty text", {.maxPiece = 4}, 0, "", R"("")"},
    {"HTML with octal escapes",
     {.html = true, .escapeControls = true},
     0,
     "<\x01>",
     R"("&lt;\001&gt;")"},
    {"u8: the UTF-8 bytes, the prefix on the first piece only", kU8, 0, "\xC3\xA9\r\n\xE2\x82\xAC",
     "u8\"\xC3\xA9\\r\\n\"\r\n\"\xE2\x82\xAC\""},
    {"u8 ascii: names, not octal", kU8Ascii, 0, "\xC3\xA9\xF0\x9F\x98\x80",
     R"(u8"\u00E9\U0001F600")"},
    {"u: a name of four digits up to U+FFFF", kU16, 0, "\xC2\x80\xEF\xBF\xBF",
     R"(u"\u0080\uFFFF")"},
    {"U: eight digits past U+FFFF", kU32, 0, "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
     R"(U"\U00010000\U0010FFFF")"},
    {"L: a digit after a name stays a digit", kWide, 0,
     "\xC3\xA9"
     "0F",
     R"(L"\u00E90F")"},
    {"u: the C++ steps and options as without a prefix",
     {.doublePercent = true, .escapeControls = true, .prefix = LiteralPrefix::kUtf16},
     0,
     "\"%\\\x01",
     R"(u"\"%%\\\001")"},
    {"u: a byte that starts no character is octal", kU16, 0, "a\x80\xFF", R"(u"a\200\377")"},
    {"u: a character cut by the end of the text is octal", kU16, 0, "\xE2\x82", R"(u"\342\202")"},
    {"u: code page lead bytes do not apply", kU16, 932, "\x95\x5C", R"(u"\225\\")"},
    {"u8 max piece: a character is not cut",
     {.maxPiece = 4, .prefix = LiteralPrefix::kUtf8},
     0,
     "ab\xE2\x82\xAC",
     "u8\"ab\"\r\n\"\xE2\x82\xAC\""},
    {"U max piece: a name is not cut",
     {.maxPiece = 10, .prefix = LiteralPrefix::kUtf32},
     0,
     "ab\xF0\x9F\x98\x80",
     "U\"ab\"\r\n\"\\U0001F600\""},
    {"u8: empty text", kU8, 0, "", R"(u8"")"},
};

// Uses EXPECT, so one wrong row does not hide the results of the rows after it.
TEST(MakeLiteral, EachOptionConvertsAsItSays) {
  for (const OptionRow& row : kOptionRows) {
    SCOPED_TRACE(row.condition);
    EXPECT_EQ(MakeLiteral(row.source, row.options, CodePage(row.codePage)), row.literal);
  }
}

// The generated tests can only show that MakeLiteral and the reference agree. This one shows that
// the reference also gives the hand-written bytes, so change both together with the table when an
// option's meaning changes.
TEST(MakeLiteral, TheRowsAreThoseOfTheSteps) {
  for (const OptionRow& row : kOptionRows) {
    SCOPED_TRACE(row.condition);
    EXPECT_EQ(test::StepByStepLiteral(row.source, row.options, CodePage(row.codePage)),
              row.literal);
  }
}

// Adds up to three insertions of one or two question marks to a generated text, giving the
// trigraph option runs to work on. The place is a byte offset from 0 to the size, both ends
// included, so a mark can also land between the two bytes of a double-byte character and become a
// trail byte.
std::string Generated(test::TextGenerator& generator) {
  std::string text = generator.Next(24);
  for (std::size_t marks = generator.NextBelow(4); marks > 0; --marks) {
    text.insert(generator.NextBelow(text.size() + 1), generator.NextBelow(2) ? "??" : "?");
  }
  return text;
}

// With control bytes escaped, a compiler reading the code page must take every pair left as
// it is: one the code page lacks is written as two octal escapes, whatever its trail, in the
// ordinary and the raw literal alike; without the option every pair is copied.
TEST(MakeLiteral, APairTheCodePageLacksIsOctalWithControlsEscaped) {
  // Only 95 5C and 81 40 count as characters here. The text's other pairs, 85 5C and 81 41, are
  // therefore lacking, and 81 41 shares its lead byte with a pair that exists, so a check of the
  // lead byte alone would give the wrong answer.
  auto characters = std::make_shared<LeadBytes::Characters>();
  characters->set(LeadBytes::PairIndex(0x95, 0x5C));
  characters->set(LeadBytes::PairIndex(0x81, 0x40));
  const LeadBytes leadBytes = CodePage(932).WithCharacters(characters);
  // The literal is split before the b because a hex escape takes every hex digit after it: \x5Cb
  // would be read as one escape.
  const std::string_view text =
      "a\x85\x5C"
      "b\x95\x5C\x81\x40\x81\x41";
  // The lacking pair 85 5C becomes \205\134 although its trail is a printable backslash. With no
  // options all four pairs are copied, and with ascii all four are octal, so only the rows with
  // controls escaped depend on the character set.
  const struct {
    ConversionOptions options;
    std::string_view literal;
  } rows[] = {
      {kControls, "\"a\\205\\134b\x95\x5C\x81\x40\\201\\101\""},
      {kAnyAndControls, "\"a\\205\\134b\x95\x5C\x81\x40\\201\\101\""},
      {{},
       "\"a\x85\x5C"
       "b\x95\x5C\x81\x40\x81\x41\""},
      {kAscii, R"("a\205\134b\225\134\201\100\201\101")"},
  };
  for (const auto& row : rows) {
    // The rows have no description, so the expected literal names them, printed with escapes
    // because it holds bytes above 0x7F.
    SCOPED_TRACE(::testing::PrintToString(row.literal));
    EXPECT_EQ(MakeLiteral(text, row.options, leadBytes), row.literal);
    EXPECT_EQ(test::StepByStepLiteral(text, row.options, leadBytes), row.literal);
  }
  // The raw form is reached through ConvertText, which takes the conversion options inside
  // CodeOptions.
  CodeOptions rawOptions;
  rawOptions.conversion = kControls;
  rawOptions.raw = true;
  std::string raw;
  const ConvertReport report = ConvertText(text, leadBytes, rawOptions, raw);
  // Stops here on any other outcome, since the searches below say nothing about a literal that was
  // not written.
  ASSERT_EQ(report.outcome, ConvertReport::Outcome::kWritten);
  EXPECT_NE(raw.find("\\205\\134"), std::string::npos) << raw;
  EXPECT_NE(raw.find("\\201\\101"), std::string::npos) << raw;
  // The two known pairs are neighbours in the text, so finding their four bytes in one run shows
  // that neither was escaped and no piece ended between them.
  EXPECT_NE(raw.find("\x95\x5C\x81\x40"), std::string::npos) << raw;
}

TEST(MakeLiteral, EveryCombinationGivesTheBytesOfTheSteps) {
  for (const test::TestCodePage& codePage : test::AllTestCodePages()) {
    // 0 sets no limit. 8 is just enough for one double-byte character in octal, and 13 leaves one
    // place over after three octal escapes, so pieces end both full and short.
    for (const std::size_t maxPiece : {0u, 8u, 13u}) {
      for (const ConversionOptions& options : test::AllCombinations(maxPiece)) {
        // A maximum shorter than the longest spelling cannot be kept without cutting that
        // spelling. 0 has to be let through first, as it is below every minimum but means no
        // limit.
        if (maxPiece != 0 && maxPiece < MinimumMaxPiece(options, codePage.leadBytes)) {
          continue;
        }
        // The seed depends on the maximum alone (77, 85 and 90), so each code page and option set
        // meets the same 60 texts, and a failure under just one of them points at that setting.
        test::TextGenerator generator(static_cast<std::uint32_t>(maxPiece + 77));
        for (int round = 0; round < 60; ++round) {
          const std::string source = Generated(generator);
          // The copy has no terminator after its last byte, unlike a std::string, so a memory
          // checker can report a read past the end, for instance when a lead byte or CR comes
          // last.
          const std::vector<char> exact(source.begin(), source.end());
          ASSERT_EQ(MakeLiteral({exact.data(), exact.size()}, options, codePage.leadBytes),
                    test::StepByStepLiteral(source, options, codePage.leadBytes))
              << codePage.name << " " << ::testing::PrintToString(source);
        }
      }
    }
  }
}

// The code page is left out, as its lead bytes do not apply with a prefix. The maximum of 10 is
// exactly the length of a name such as \U0001F600.
TEST(MakeLiteral, EveryPrefixGivesTheBytesOfTheSteps) {
  for (const LiteralPrefix prefix :
       {LiteralPrefix::kUtf8, LiteralPrefix::kUtf16, LiteralPrefix::kUtf32, LiteralPrefix::kWide}) {
    for (const std::size_t maxPiece : {0u, 10u, 13u}) {
      // Taken by value because the prefix is set on the copy. That has to happen before the
      // minimum is asked for, since a prefix can raise it, as u raises it from 4 to 10.
      for (ConversionOptions options : test::AllCombinations(maxPiece)) {
        options.prefix = prefix;
        if (maxPiece != 0 && maxPiece < MinimumMaxPiece(options, LeadBytes())) {
          continue;
        }
        test::TextGenerator generator(static_cast<std::uint32_t>(maxPiece + 99));
        for (int round = 0; round < 40; ++round) {
          const std::string source = generator.NextUtf8(24);
          const std::vector<char> exact(source.begin(), source.end());
          ASSERT_EQ(MakeLiteral({exact.data(), exact.size()}, options, LeadBytes()),
                    test::StepByStepLiteral(source, options, LeadBytes()))
              << EncodingOf(prefix).spelling << " " << ::testing::PrintToString(source);
        }
      }
    }
  }
}

// Compares three routes to the same bytes: the older two-step reference, the general reference
// with only doublePercent set, and MakeLiteral escaping HTML in the same call.
TEST(MakeLiteral, TheDialogsSettingsAreTheDialogsSteps) {
  for (const test::TestCodePage& codePage : test::AllTestCodePages()) {
    test::TextGenerator generator(4242);
    for (int round = 0; round < 1000; ++round) {
      const std::string source = Generated(generator);
      for (const bool doublePercent : {false, true}) {
        const std::string literal =
            test::StepByStepCppLiteral(source, doublePercent, codePage.leadBytes);
        ASSERT_EQ(
            test::StepByStepLiteral(source, {.doublePercent = doublePercent}, codePage.leadBytes),
            literal);
        // The expected value escapes the finished literal for HTML as a second step, so doing both
        // at once must give the same bytes: < ends up as &lt; either way.
        ASSERT_EQ(
            MakeLiteral(source, {.doublePercent = doublePercent, .html = true}, codePage.leadBytes),
            test::StepByStepEscapeForHtml(literal, codePage.leadBytes));
      }
    }
  }
}

// Checks the limit from the output alone, without the reference, so an error that both
// implementations shared would still show.
TEST(MakeLiteral, NoPieceIsLongerThanTheMaximum) {
  test::TextGenerator generator(16380);
  for (int round = 0; round < 2000; ++round) {
    std::string source;
    for (std::size_t part = generator.NextBelow(6); part > 0; --part) {
      // Runs of up to 39 plain characters overflow a piece, and the short generated tail puts
      // escapes and breaks at varying distances from its end.
      source += std::string(generator.NextBelow(40), 'x') + generator.Next(4);
    }
    // Gives maxima from 8 to 27. The longest spelling under these options is 4 characters, so no
    // round has to be skipped.
    const ConversionOptions options{.lineBreaks = LineBreaks::kAny,
                                    .escapeControls = true,
                                    .maxPiece = 8 + generator.NextBelow(20)};
    const std::string literal = MakeLiteral(source, options, LeadBytes());
    // Split at each quote that is not escaped: even places open a piece, odd ones close it.
    std::vector<std::size_t> quotes;
    for (std::size_t at = 0; at < literal.size(); ++at) {
      if (literal[at] == '\\') {
        ++at;
      } else if (literal[at] == '"') {
        quotes.push_back(at);
      }
    }
    // The loop below reads quotes in pairs, so an odd number would take it past the end of the
    // vector.
    ASSERT_EQ(quotes.size() % 2, 0u) << literal;
    for (std::size_t q = 0; q < quotes.size(); q += 2) {
      // Quotes at 0 and 5 hold 4 characters between them, hence the 1 taken off.
      ASSERT_LE(quotes[q + 1] - quotes[q] - 1, options.maxPiece) << literal;
      // Only the last pair may be empty, as after a closing line break or for an empty text. An
      // empty piece before it would mean that one was ended with nothing in it.
      ASSERT_TRUE(q + 2 == quotes.size() || quotes[q + 1] - quotes[q] > 1)
          << "an empty piece inside " << literal;
    }
  }
}

struct MinimumRow {
  const char* condition;
  ConversionOptions options;
  unsigned codePage;
  std::size_t minimum;
};

// Each minimum is the longest unit that must stay whole: 4 for \\r\\n or one octal escape, 5 for
// &amp;, 8 for two octal escapes, 10 for \\U and eight digits.
const MinimumRow kMinimumRows[] = {
    {"the escape of a line break", {}, 0, 4},
    {"an HTML entity", {.html = true}, 0, 5},
    {"an octal escape", {.escapeControls = true}, 0, 4},
    {"a double-byte character in octal", {.ascii = true}, 932, 8},
    {"a double-byte character with a control trail", {.escapeControls = true}, 936, 8},
    {"high bytes in octal, single-byte", {.ascii = true}, 0, 4},
    {"a lone LF", kAny, 0, 4},
    {"a universal character name past U+FFFF", kU16, 0, 10},
    {"a UTF-8 character of four bytes", kU8, 0, 4},
    {"u8 ascii: names", kU8Ascii, 0, 10},
};

// The generated tests above skip option sets by these values: one too high would silently drop
// cases, one too low would let in a maximum that cannot be kept.
TEST(MinimumMaxPiece, IsTheLongestSpellingTheOptionsCanGive) {
  for (const MinimumRow& row : kMinimumRows) {
    SCOPED_TRACE(row.condition);
    EXPECT_EQ(MinimumMaxPiece(row.options, CodePage(row.codePage)), row.minimum);
  }
}

}  // namespace
}  // namespace quillet
