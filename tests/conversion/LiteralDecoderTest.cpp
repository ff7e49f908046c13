// LiteralDecoder: the bytes of literals as a compiler reads them (ordinary, raw and prefixed
// pieces, universal character names, line splices, the declaration), malformed input with its
// line and column, the same whatever the input is cut into, and the way back from every
// literal MakeLiteral and the reference writer of the other forms write.
#include "quillet/LiteralDecoder.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ReferenceLiteralWriter.h"
#include "TestTexts.h"
#include "quillet/CppLiteral.h"
#include "quillet/Utf8.h"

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
  unsigned codePage = 0;
};

const MalformedRow kMalformedRows[] = {
    {"", 1, 1, "no string literal"},
    {"  // only a comment\n", 2, 1, "no string literal"},
    // A word is named whole where a declaration may begin with a word of its first letter
    // (alignas), by that letter alone elsewhere.
    {"abc", 1, 1, "expected a string literal, found 'abc'"},
    {"xyz", 1, 1, "expected a string literal, found 'x'"},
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
    {"\"\\u00e9\"", 1, 2,
     "universal character name in a literal without prefix: its bytes depend on the compiler's "
     "execution character set",
     932},
    {"\"a\" /* open", 1, 12, "unterminated comment"},
    {"L \"a\"", 1, 1, "expected a string literal, found 'L'"},
};

void ExpectEachRefusedAsItSays(std::span<const MalformedRow> rows) {
  for (const MalformedRow& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.input));
    LiteralDecoder::Problem problem;
    EXPECT_FALSE(Decode({row.input}, CodePage(row.codePage), &problem).has_value());
    EXPECT_EQ(problem.line, row.line);
    EXPECT_EQ(problem.column, row.column);
    EXPECT_EQ(problem.what, row.what);
  }
}

TEST(LiteralDecoder, MalformedInputIsNamedWithItsLineAndColumn) {
  ExpectEachRefusedAsItSays(kMalformedRows);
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
      "inline constexpr char k[] = \"a\x95\";b\";\r\nstatic_assert(sizeof k / sizeof k[0] == 5 + "
      "1);",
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

// The forms beyond MakeLiteral's: raw pieces, prefixes, universal character names, line
// splices and the declaration.

std::string Utf8(char32_t codePoint) {
  std::string bytes;
  AppendUtf8(codePoint, bytes);
  return bytes;
}

struct FormRow {
  const char* condition;
  std::string_view literal;
  std::string bytes;
  unsigned codePage = 0;
};

const FormRow kRawRows[] = {
    {"a raw piece", R"--(R"(ab)")--", "ab"},
    {"an empty raw piece", R"--(R"()")--", ""},
    {"a delimiter of one character", R"--(R"x(a)x")--", "a"},
    {"a delimiter of 16 characters", R"--(R"0123456789abcdef(a)0123456789abcdef")--", "a"},
    {"every punctuator a delimiter may hold", R"--(R"_{}[]#<>%:;.?*+-(a)_{}[]#<>%:;.?*+-")--", "a"},
    {"quotes in the delimiter", R"--(R""'(a)"'")--", "a"},
    {"escapes, quotes and comments are text", R"--(R"(\n\"" /* c */ // d)")--",
     R"--(\n\"" /* c */ // d)--"},
    {"a ) and the delimiter without the quote is text", R"--(R"x(a)x b)x")--", "a)x b"},
    {"the end of another delimiter is text", R"--(R"y(a)x"b)y")--", "a)x\"b"},
    {"a longer delimiter's start is text", R"--(R"xy(a)x)xy")--", "a)x"},
    {"parentheses inside", R"--(R"((a)))")--", "(a))"},
    {"a ) before the end", R"--(R"x(a)x)x")--", "a)x"},
    {"LF, CR LF and a lone CR read as LF", "R\"(a\nb\r\nc\rd\r\r\ne\r)\"", "a\nb\nc\nd\n\ne\n"},
    {"a backslash before a line break is kept", "R\"(a\\\r\nb\\\n)\"", "a\\\nb\\\n"},
    {"control bytes and NUL are text", std::string_view("R\"(\x01\0\x7F)\"", 8),
     std::string("\x01\0\x7F", 3)},
    {"raw and ordinary pieces alternate", R"--(R"(ab)" "\r" R"x(c)x")--", "ab\rc"},
    {"comments and line breaks between raw pieces", "R\"(a)\" // c\r\n/* d */R\"(b)\"", "ab"},
    {"a lead byte before the end", "R\"(\x95)\"", "\x95", 932},
    {"a trail byte 0x5C and quote are text", "R\"(\x95\\\x81\")\"", "\x95\\\x81\"", 932},
    {"an ordinary piece after a raw one keeps its lead bytes", "R\"(\x95)\" \"\x95\\\"",
     "\x95\x95\\", 932},
};

const FormRow kPrefixRows[] = {
    {"u8: the bytes", "u8\"\xC3\xA9\\xFF\\101\"",
     "\xC3\xA9\xFF"
     "A"},
    {"u8: a universal character name", R"(u8"\u00E9")", "\xC3\xA9"},
    {"u: an ASCII text", R"(u"abc")", "abc"},
    {"u: the UTF-8 inside is copied", "u\"\xC3\xA9\xE2\x82\xAC\"", "\xC3\xA9\xE2\x82\xAC"},
    {"u: simple escapes", R"(u"\n\\\"")", "\n\\\""},
    {"u: an octal escape is a code unit", R"(u"\0\101\177\377\777")",
     std::string("\0A\x7F", 3) + Utf8(0xFF) + Utf8(0x1FF)},
    {"u: a hex escape is a code unit", R"(u"\x20AC\xFFFF\x0000e9")",
     Utf8(0x20AC) + Utf8(0xFFFF) + Utf8(0xE9)},
    {"u: a universal character name above U+FFFF", R"(u"\U0001F600")", Utf8(0x1F600)},
    {"U: hex escapes up to 0x10FFFF", R"(U"\x10000\x10FFFF")", Utf8(0x10000) + Utf8(0x10FFFF)},
    {"L: as U", R"(L"\x10FFFF\u00e9\101")", Utf8(0x10FFFF) + Utf8(0xE9) + "A"},
    {"a later piece repeats the prefix", R"(u8"a" u8"b" "c")", "abc"},
    {"a later piece without the prefix gives code units", R"(u"a" "\x20AC")", "a" + Utf8(0x20AC)},
    {"U pieces", R"(U"a" U"\U0010FFFF")", "a" + Utf8(0x10FFFF)},
    {"L pieces with comments", "L\"a\" /* L\"x\" */ L\"b\" // c\n\"c\"", "abc"},
    {"u8R", R"--(u8R"(a\n)")--", "a\\n"},
    {"uR, UR and LR copy the bytes", "uR\"(\xC3\xA9)\" \"b\" uR\"x(c)x\"",
     "\xC3\xA9"
     "bc"},
    {"UR", R"--(UR"(a)" U"\x10000")--", "a" + Utf8(0x10000)},
    {"LR", R"--(LR"x(a)x" R"(b)")--", "ab"},
    {"a raw piece without the prefix after a prefixed one", R"--(u8"a" R"(b)")--", "ab"},
    {"lead bytes do not apply with u8", "u8\"\x95\\\\\"", "\x95\\", 932},
    {"nor in a later piece without the prefix", "u8\"a\" \"\x95\\\\\"", "a\x95\\", 932},
    {"nor with u", "u\"\x95\\\\\"", "\x95\\", 932},
    {"universal character names with u8 in a double-byte code page", R"(u8"\u00e9")", "\xC3\xA9",
     932},
};

const FormRow kUniversalNameRows[] = {
    {"U+0041", R"("\u0041")", "A"},
    {"U+0000", R"("\u0000")", std::string(1, '\0')},
    {"U+007F", R"("\u007F")", "\x7F"},
    {"U+0080", R"("\u0080")", "\xC2\x80"},
    {"U+07FF", R"("\u07ff")", "\xDF\xBF"},
    {"U+0800", R"("\u0800")", "\xE0\xA0\x80"},
    {"U+D7FF", R"("\uD7FF")", "\xED\x9F\xBF"},
    {"U+E000", R"("\uE000")", "\xEE\x80\x80"},
    {"U+FFFF", R"("\uFFFF")", "\xEF\xBF\xBF"},
    {"U+10000", R"("\U00010000")", "\xF0\x90\x80\x80"},
    {"U+10FFFF", R"("\U0010FFFF")", "\xF4\x8F\xBF\xBF"},
    {"U+00E9 as \\U", R"("\U000000e9")", "\xC3\xA9"},
    {"four digits, then a digit", R"("\u12345")", Utf8(0x1234) + "5"},
    {"eight digits, then a digit", R"("\U000012345")", Utf8(0x1234) + "5"},
    {"after text and before an escape", R"("a\u00e9\n")", "a\xC3\xA9\n"},
    {"in a single-byte code page such as 1252", R"("\u00e9")", "\xC3\xA9"},
    {"with u8", R"(u8"\U0010FFFF")", "\xF4\x8F\xBF\xBF"},
    {"with u", R"(u"\uFFFF")", "\xEF\xBF\xBF"},
    {"with U", R"(U"\U00010000")", "\xF0\x90\x80\x80"},
    {"with L", R"(L"\u007F\u0080")", "\x7F\xC2\x80"},
};

const FormRow kSpliceRows[] = {
    {"a backslash and LF", "\"a\\\nb\"", "ab"},
    {"a backslash and CR LF", "\"a\\\r\nb\"", "ab"},
    {"a backslash, spaces and tabs, and a line break", "\"a\\ \t \nb\\\t\r\nc\"", "abc"},
    {"at the start and the end of a piece", "\"\\\na\\\n\"", "a"},
    {"one after another", "\"a\\\n\\\r\n\\ \nb\"", "ab"},
    {"before an escape", "\"\\\n\\n\"", "\n"},
    {"between the digits of an octal escape", "\"\\1\\\n01\"", "A"},
    {"after an octal digit, before a digit", "\"\\0\\\n1\"", "\x01"},
    {"after a whole octal escape", "\"\\101\\\n1\"", "A1"},
    {"between \\x and its digits", "\"\\x\\\n\\\r\n41\"", "A"},
    {"between hex digits", "\"\\x4\\ \n1g\"", "Ag"},
    {"inside a universal character name", "\"\\u00\\\ne9\"", "\xC3\xA9"},
    {"an escaped backslash before a line break is no splice", "\"\\\\\n\"", "\\\n"},
    {"in a prefixed piece", "u\"\\\n\\x20\\\nAC\"", Utf8(0x20AC)},
    {"a trail byte 0x5C starts no splice", "\"\x95\\\n\"", "\x95\\\n", 932},
    {"as in pthread.h", "\"\\\npthread_yield is deprecated, use sched_yield instead\"",
     "pthread_yield is deprecated, use sched_yield instead"},
    {"as in magic.h", "\"\\177\\020\\\nb\\0debug\\0\\\nb\\1symlink\\0\\\n\"",
     std::string("\x7F\x10"
                 "b\0debug\0"
                 "b\1symlink\0",
                 20)},
};

const FormRow kDeclarationRows[] = {
    {"as --declare writes it", "inline constexpr char kText[] = \"a\"\r\n\"b\";\r\n", "ab"},
    {"char8_t and u8", "inline constexpr char8_t k[] = u8\"\\u00e9\";\r\n", "\xC3\xA9"},
    {"char16_t and u", "inline constexpr char16_t k[] = u\"\\x20AC\" \"a\";\r\n",
     Utf8(0x20AC) + "a"},
    {"char32_t and U", "inline constexpr char32_t k[] = U\"\\U0010FFFF\";\r\n", Utf8(0x10FFFF)},
    {"wchar_t and L", "inline constexpr wchar_t k[] = L\"a\" L\"b\";\n", "ab"},
    {"char and u8", "inline constexpr char k[] = u8\"a\";", "a"},
    {"raw pieces", "inline constexpr char k[] = R\"(a;)\" R\"x(\")x\";\r\n", "a;\""},
    {"no line break at the end", "inline constexpr char k[]=\"a\";", "a"},
    {"white space and comments around the tokens",
     "// head\n/* a */inline/* b */ constexpr\n\tchar   kA // c\n[ ]\r\n=/**/\"a\" /* d */ "
     "\"b\"\n;\n// tail\n/* end */ \n",
     "ab"},
    {"a name of many characters",
     "inline constexpr char kThisNameIsLongerThanThirtyTwoCharacters[] = \"a\";", "a"},
    {"a name that is a prefix", "inline constexpr char u8[] = \"a\";", "a"},
    {"a lead byte before the last quote", "inline constexpr char k[] = \"a\x95\";\r\n", "a\x95",
     932},
    {"a lead byte, a quote and ; inside the piece",
     "inline constexpr char k[] = \"\x95\";\n\";\r\n", "\x95\";\n", 932},
    // A lead byte and a quote are a character when another quote follows, else the end.
    {"a lead byte, a quote, ; and a word inside the piece",
     "inline constexpr char k[] = \"a\x95\";b\";\r\nstatic_assert(sizeof k / sizeof k[0] == 5 + "
     "1);",
     "a\x95\";b", 932},
    {"a lead byte before the last quote, a comment after",
     "inline constexpr char k[] = \"a\x95\"; // c", "a\x95", 932},
    {"an array, as --declare writes it",
     "inline constexpr char k[] = {\r\n'a', '\\351', '\\'', '\\\\', '\\n', '\"', 0x41, 65, 0101, "
     "'\\x42', 0\r\n};\r\nstatic_assert(sizeof k / sizeof k[0] == 10 + 1);\r\n",
     "a\xE9'\\\n\"AAAB"},
    {"an array with NUL elements, comments and a last comma",
     "inline constexpr char8_t k[] = {0, /* x */ 'a', // y\n 0xE9, 0,};",
     std::string("\0a\xE9", 3)},
    {"a char16_t array pairs surrogates",
     "inline constexpr char16_t k[] = {0xD83D, 0xDE00, 'a', 0x20AC, 0};",
     Utf8(0x1F600) + "a" + Utf8(0x20AC)},
    {"a wchar_t array of UTF-16 or UTF-32",
     "inline constexpr wchar_t k[] = {0xD83D, 0xDE00, 0x1F600, 0};", Utf8(0x1F600) + Utf8(0x1F600)},
    {"a char32_t array", "inline constexpr char32_t k[] = {0x10FFFF, 'A', 0};",
     Utf8(0x10FFFF) + "A"},
    {"a view of an array, as --view writes it",
     "#include <string_view>\r\ninline constexpr char k_data[] = {\r\n'a', 0, 0\r\n};\r\n"
     "static_assert(sizeof k_data / sizeof k_data[0] == 2 + 1);\r\n"
     "inline constexpr std::string_view k{k_data, 2};\r\n",
     std::string("a\0", 2)},
    {"a view of a wchar_t array",
     "#include <string_view>\ninline constexpr wchar_t k_data[] = {'a', 0};\n"
     "static_assert(sizeof k_data / sizeof k_data[0] == (sizeof(wchar_t) == 2 ? 1 : 1) + 1);\n"
     "inline constexpr std::wstring_view k{k_data, sizeof(wchar_t) == 2 ? 1 : 1};\n",
     "a"},
    {"the check --declare writes after it",
     "inline constexpr char k[] = \"ab\";\r\nstatic_assert(sizeof k / sizeof k[0] == 2 + 1);\r\n",
     "ab"},
    {"the check of an L literal, a length for each wchar_t",
     "inline constexpr wchar_t k[] = L\"\\U0001F600\";\r\n"
     "static_assert(sizeof k / sizeof k[0] == (sizeof(wchar_t) == 2 ? 2 : 1) + 1);\r\n",
     "\xF0\x9F\x98\x80"},
    {"the view --view writes",
     "#include <string_view>\r\ninline constexpr std::u16string_view k{u\"a\", 1};\r\n"
     "static_assert(k.data()[k.size()] == 0);\r\n",
     "a"},
    {"the view of an L literal",
     "#include <string_view>\r\ninline constexpr std::wstring_view k{L\"a\", "
     "sizeof(wchar_t) == 2 ? 1 : 1};\r\nstatic_assert(k.data()[k.size()] == 0);\r\n",
     "a"},
    {"a lead byte before the last quote of a view",
     "#include <string_view>\r\ninline constexpr std::string_view k{\"a\x95\", 2};\r\n"
     "static_assert(k.data()[k.size()] == 0);",
     "a\x95", 932},
    {"a lead byte before the last quote, then the check",
     "inline constexpr char k[] = \"a\x95\";\r\nstatic_assert(sizeof k / sizeof k[0] == 2 + 1);",
     "a\x95", 932},
};

const std::vector<const FormRow*>& AllFormRows() {
  static const std::vector<const FormRow*> all = [] {
    std::vector<const FormRow*> rows;
    for (const auto& table :
         {std::span<const FormRow>(kRawRows), std::span<const FormRow>(kPrefixRows),
          std::span<const FormRow>(kUniversalNameRows), std::span<const FormRow>(kSpliceRows),
          std::span<const FormRow>(kDeclarationRows)}) {
      for (const FormRow& row : table) {
        rows.push_back(&row);
      }
    }
    return rows;
  }();
  return all;
}

TEST(LiteralDecoder, ReadsRawPrefixedSplicedAndDeclaredLiterals) {
  for (const FormRow* row : AllFormRows()) {
    SCOPED_TRACE(row->condition);
    LiteralDecoder::Problem problem;
    const std::optional<std::string> bytes =
        Decode({row->literal}, CodePage(row->codePage), &problem);
    ASSERT_TRUE(bytes.has_value()) << problem.line << ":" << problem.column << ": " << problem.what;
    EXPECT_EQ(*bytes, row->bytes);
  }
}

const MalformedRow kMalformedFormRows[] = {
    // Raw pieces.
    {R"--(R"(abc)--", 1, 1, "unterminated raw string"},
    {R"--("a" R"x(abc)x)--", 1, 5, "unterminated raw string"},
    {R"--(R"y(a)x")--", 1, 1, "unterminated raw string"},
    {"R\"(a\r", 1, 1, "unterminated raw string"},
    {R"--(R"abc)--", 1, 1, "unterminated raw string"},
    {R"--(R"0123456789abcdefg(a)0123456789abcdefg")--", 1, 3,
     "raw string delimiter longer than 16 characters: 0123456789abcdef..."},
    {R"--(R" (a) ")--", 1, 3, "invalid character in raw string delimiter: byte 0x20"},
    {R"--(R"ab\(a)ab\")--", 1, 5, "invalid character in raw string delimiter: '\\'"},
    {R"--(R"a)b(a)a)b")--", 1, 4, "invalid character in raw string delimiter: ')'"},
    {"R\"a\tb(", 1, 4, "invalid character in raw string delimiter: byte 0x09"},
    {"R\"a\nb(", 1, 4, "invalid character in raw string delimiter: byte 0x0A"},
    {R"--(R"$(a)$")--", 1, 3, "invalid character in raw string delimiter: '$'"},
    {"R\"\x95(a)\x95\"", 1, 3, "invalid character in raw string delimiter: byte 0x95", 932},
    {R"--(R "(a)")--", 1, 1, "expected a string literal, found 'R'"},
    // Prefixes.
    {R"(u8"a" u"b")", 1, 7, "prefix u differs from the literal's prefix u8"},
    {R"(u"a" U"b")", 1, 6, "prefix U differs from the literal's prefix u"},
    {R"(U"a" L"b")", 1, 6, "prefix L differs from the literal's prefix U"},
    {R"(L"a" "b" u8"c")", 1, 10, "prefix u8 differs from the literal's prefix L"},
    {R"--(u8R"(a)" uR"(b)")--", 1, 10, "prefix u differs from the literal's prefix u8"},
    {R"("a" u8"b")", 1, 5,
     "prefix u8 after a piece without one: the prefix must come on the first piece"},
    {R"--("a" R"(b)" LR"(c)")--", 1, 12,
     "prefix L after a piece without one: the prefix must come on the first piece"},
    {R"("a"u8"b")", 1, 4,
     "prefix u8 right after a closing quote reads as a literal suffix: pieces need white space "
     "between them"},
    {R"--(R"(a)"R"(b)")--", 1, 7,
     "prefix R right after a closing quote reads as a literal suffix: pieces need white space "
     "between them"},
    {R"--(u8"a"u8R"(b)")--", 1, 6,
     "prefix u8R right after a closing quote reads as a literal suffix: pieces need white space "
     "between them"},
    {R"("a"x"b")", 1, 4, "expected a string literal, found 'x'"},
    {R"(u8 "a")", 1, 1, "expected a string literal, found 'u8'"},
    {R"(uu"a")", 1, 1, "expected a string literal, found 'uu'"},
    {R"--(u8RR"(a)")--", 1, 1, "expected a string literal, found 'u8RR'"},
    {R"(x8"a")", 1, 1, "expected a string literal, found 'x'"},
    {R"("a" Rx)", 1, 5, "expected a string literal, found 'Rx'"},
    {R"("a" u)", 1, 5, "expected a string literal, found 'u'"},
    {"'a'", 1, 1, "expected a string literal, found '''"},
    {"uxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"a\"", 1, 1,
     "expected a string literal, found 'uxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
    {R"(u8"ab)", 1, 1, "missing terminating \" character"},
    {"L\"a\"\n  \"b", 2, 3, "missing terminating \" character"},
    // Escapes with prefixes.
    {R"(u8"\x100")", 1, 4, "hex escape sequence out of range"},
    {R"(u8"\400")", 1, 4, "octal escape sequence out of range"},
    {R"(u"\x10000")", 1, 3, "hex escape sequence out of range"},
    {R"(U"\x110000")", 1, 3, "hex escape sequence above 0x10FFFF, which has no UTF-8 form"},
    {R"(L"\x0110000")", 1, 3, "hex escape sequence above 0x10FFFF, which has no UTF-8 form"},
    {R"(u"\xD800")", 1, 3, "hex escape sequence 0xD800 is a surrogate, which has no UTF-8 form"},
    {R"(U"a\xdfff")", 1, 4, "hex escape sequence 0xDFFF is a surrogate, which has no UTF-8 form"},
    {R"(L"\x")", 1, 3, "\\x used with no following hex digits"},
    {R"(u"\q")", 1, 3, "unknown escape sequence: backslash and 'q'"},
    // Universal character names.
    {R"("\uD800")", 1, 2, "\\uD800 is not a valid universal character"},
    {R"(u8"\udfff")", 1, 4, "\\udfff is not a valid universal character"},
    {R"(U"\U0000D800")", 1, 3, "\\U0000D800 is not a valid universal character"},
    {R"("\U00110000")", 1, 2, "\\U00110000 is outside the UCS codespace"},
    {R"(L"\UFFFFFFFF")", 1, 3, "\\UFFFFFFFF is outside the UCS codespace"},
    {R"("\u12")", 1, 2, "incomplete universal character name \\u12"},
    {R"("\U0010FFF")", 1, 2, "incomplete universal character name \\U0010FFF"},
    {R"("\u")", 1, 2, "incomplete universal character name \\u"},
    {R"("\u{41}")", 1, 2, "incomplete universal character name \\u"},
    {R"("\u00)", 1, 1, "missing terminating \" character"},
    {R"("a\U00000041")", 1, 3,
     "universal character name in a literal without prefix: its bytes depend on the compiler's "
     "execution character set",
     936},
    {R"--("a" R"(b)" "\u0041")--", 1, 13,
     "universal character name in a literal without prefix: its bytes depend on the compiler's "
     "execution character set",
     1361},
    // Line splices.
    {"\"a\\ x\"", 1, 3, "unknown escape sequence: backslash and byte 0x20"},
    {"\"a\\\tx\"", 1, 3, "unknown escape sequence: backslash and byte 0x09"},
    {"\"a\\\rx\"", 1, 3, "unknown escape sequence: backslash and byte 0x0D"},
    {"\"a\\ \rx\"", 1, 3, "unknown escape sequence: backslash and byte 0x20"},
    {"\"\\1\\ x\"", 1, 4, "unknown escape sequence: backslash and byte 0x20"},
    {"\"\\x\\\n\"", 1, 2, "\\x used with no following hex digits"},
    {"\"\\x\\q\"", 1, 2, "\\x used with no following hex digits"},
    {"\"\\u00\\\ne\"", 1, 2, "incomplete universal character name \\u00e"},
    {"\"\\u00\\\n\\n\"", 1, 2, "incomplete universal character name \\u00"},
    {"\"\\400\\\n\"", 1, 2, "octal escape sequence out of range"},
    {"\"a\\\n", 1, 1, "missing terminating \" character"},
    {"\"a\" \\\n\"b\"", 1, 5, "expected a string literal, found '\\'"},
    // The declaration.
    {"inline", 1, 7, "expected 'constexpr', found the end of the input"},
    {"inline \"a\"", 1, 8, "expected 'constexpr', found a string literal"},
    {"inlinex \"a\"", 1, 1, "expected a string literal, found 'inlinex'"},
    {"inline const char k[] = \"a\";", 1, 8, "expected 'constexpr', found 'const'"},
    {"inline constexpr int k[] = \"a\";", 1, 18,
     "expected char, char8_t, char16_t, char32_t or wchar_t, found 'i'"},
    {"inline constexpr const char k[] = \"a\";", 1, 18,
     "expected char, char8_t, char16_t, char32_t or wchar_t, found 'const'"},
    {"inline constexpr char [] = \"a\";", 1, 23, "expected a name, found '['"},
    {"inline constexpr char 9k[] = \"a\";", 1, 23, "expected a name, found '9'"},
    {"inline constexpr char k = \"a\";", 1, 25, "expected '[', found '='"},
    {"inline constexpr char k[3] = \"a\";", 1, 25, "expected ']', found '3'"},
    {"inline constexpr char k[] \"a\";", 1, 27, "expected '=', found a string literal"},
    {"inline constexpr char k[] = ;", 1, 29, "expected a string literal, found ';'"},
    {"inline constexpr char k[] = \"a\"", 1, 32, "expected ';', found the end of the input"},
    {"inline constexpr char k[] = \"a\" b;", 1, 33, "expected ';', found 'b'"},
    {"inline constexpr char k[] = \"a\" / 2;", 1, 33, "expected ';', found '/'"},
    {"inline constexpr char k[] = \"a\";;", 1, 33, "expected the end of the input, found ';'"},
    {"inline constexpr char k[] = \"a\"; static_assert(sizeof k == 2);", 1, 57,
     "expected '/', found '='"},
    {"inline constexpr char k[] = \"a\"; static_assert(sizeof k / sizeof k[0] == x + 1);", 1, 74,
     "expected a number, found 'x'"},
    {"inline constexpr char k[] = \"a\";\r\n\"b\"", 2, 1,
     "expected the end of the input, found a string literal"},
    {"inline constexpr char k[] = \"a\"; /* open", 1, 41, "unterminated comment"},
    {"inline constexpr char16_t k[] = \"a\";", 1, 33,
     "element type char16_t takes the prefix u, found no prefix"},
    {"inline constexpr char k[] = L\"a\";", 1, 29,
     "element type char takes no prefix or u8, found the prefix L"},
    {"inline constexpr char8_t k[] = R\"(a)\";", 1, 32,
     "element type char8_t takes the prefix u8, found no prefix"},
    {"inline constexpr wchar_t k[] = uR\"(a)\";", 1, 32,
     "element type wchar_t takes the prefix L, found the prefix u"},
    {"inline constexpr char32_t k[] = U\"a\" u\"b\";", 1, 38,
     "prefix u differs from the literal's prefix U"},
    {"inline constexpr char k[] = {'a'};", 1, 33, "the array does not end with its terminator 0"},
    {"inline constexpr char k[] = {};", 1, 30, "the array does not end with its terminator 0"},
    {"inline constexpr char k[] = {'a' 0};", 1, 34,
     "expected ',' or '}' between the elements of the array"},
    {"inline constexpr char k[] = {'a',, 0};", 1, 34,
     "expected an element of the array, found ','"},
    {"inline constexpr char k[] = {x, 0};", 1, 30, "expected an element of the array, found 'x'"},
    {"inline constexpr char k[] = {\"a\", 0};", 1, 30,
     "expected an element of the array, found a string literal"},
    {"inline constexpr char k[] = {256, 0};", 1, 30, "0x0100 does not fit in char"},
    {"inline constexpr char k[] = {09, 0};", 1, 30, "no number: '09'"},
    {"inline constexpr char k[] = {'ab', 0};", 1, 30,
     "a character literal in an array holds one character"},
    {"inline constexpr char k[] = {'a", 1, 30, "missing terminating ' character"},
    {"inline constexpr char k[] = {'\\400', 0};", 1, 30, "octal escape sequence out of range"},
    {"inline constexpr char16_t k[] = {'\\351', 0};", 1, 34,
     "a character literal past ASCII in an array of char16_t"},
    {"inline constexpr char16_t k[] = {0xD83D, 0};", 1, 42,
     "high surrogate 0xD83D without its low one"},
    {"inline constexpr char16_t k[] = {0xD83D, 'a', 0};", 1, 42,
     "high surrogate 0xD83D without its low one"},
    {"inline constexpr char16_t k[] = {0xDE00, 0};", 1, 34,
     "0xDE00 is a surrogate, which stands for no character"},
    {"inline constexpr char16_t k[] = {0x10000, 0};", 1, 34, "0x010000 does not fit in char16_t"},
    {"inline constexpr char32_t k[] = {0x110000, 0};", 1, 34, "no code unit: '0x110000'"},
};

TEST(LiteralDecoder, MalformedFormsAreNamedWithTheirLineAndColumn) {
  ExpectEachRefusedAsItSays(kMalformedFormRows);
}

// The bytes given out before the problem are those before its place.
TEST(LiteralDecoder, GivesTheBytesBeforeAProblemInANewForm) {
  const struct {
    std::string_view input;
    std::string_view before;
  } rows[] = {
      {R"--(R"(ab)" u"c")--", "ab"},
      {"\"\\1\\ x\"", "\x01"},
      {R"(u"a\x20AC\xD800")", "a\xE2\x82\xAC"},
      {"inline constexpr char k[] = \"ab\";;", "ab"},
  };
  for (const auto& row : rows) {
    LiteralDecoder decoder{LeadBytes()};
    std::string out;
    EXPECT_FALSE(decoder.Decode(row.input, out) && decoder.Finish(out));
    EXPECT_EQ(out, row.before) << ::testing::PrintToString(row.input);
  }
}

TEST(LiteralDecoder, FinishingAgainChangesNothing) {
  for (std::string_view input : {R"("a")", "inline constexpr char k[] = \"a\";\r\n"}) {
    LiteralDecoder decoder{LeadBytes()};
    std::string out;
    EXPECT_TRUE(decoder.Decode(input, out));
    EXPECT_TRUE(decoder.Finish(out));
    EXPECT_TRUE(decoder.Finish(out));
    EXPECT_EQ(out, "a");
  }
}

// Decoding `input` in pieces cut at every place, and byte by byte, gives what decoding it at
// once does: the same bytes, or the same problem.
void ExpectTheSameInAnyPieces(std::string_view input, const LeadBytes& leadBytes) {
  LiteralDecoder::Problem wholeProblem;
  const std::optional<std::string> whole = Decode({input}, leadBytes, &wholeProblem);
  const auto same = [&](const std::vector<std::string_view>& pieces, const std::string& how) {
    LiteralDecoder::Problem problem;
    const std::optional<std::string> bytes = Decode(pieces, leadBytes, &problem);
    EXPECT_EQ(bytes, whole) << ::testing::PrintToString(input) << " " << how;
    if (!whole) {
      EXPECT_EQ(problem.line, wholeProblem.line) << ::testing::PrintToString(input) << " " << how;
      EXPECT_EQ(problem.column, wholeProblem.column)
          << ::testing::PrintToString(input) << " " << how;
      EXPECT_EQ(problem.what, wholeProblem.what) << ::testing::PrintToString(input) << " " << how;
    }
  };
  for (std::size_t cut = 0; cut <= input.size(); ++cut) {
    same({input.substr(0, cut), input.substr(cut)}, "cut at " + std::to_string(cut));
  }
  std::vector<std::string_view> bytes;
  for (std::size_t i = 0; i < input.size(); ++i) {
    bytes.push_back(input.substr(i, 1));
  }
  same(bytes, "byte by byte");
}

TEST(LiteralDecoder, EveryCutOfANewFormGivesTheSame) {
  for (const FormRow* row : AllFormRows()) {
    SCOPED_TRACE(row->condition);
    ExpectTheSameInAnyPieces(row->literal, CodePage(row->codePage));
  }
  for (const MalformedRow& row : kMalformedFormRows) {
    ExpectTheSameInAnyPieces(row.input, CodePage(row.codePage));
  }
  for (const MalformedRow& row : kMalformedRows) {
    ExpectTheSameInAnyPieces(row.input, CodePage(row.codePage));
  }
}

// What MakeLiteral writes, inside the declaration as --declare writes it.
TEST(LiteralDecoder, GivesBackTheTextOfEveryDeclaration) {
  for (const test::TestCodePage& codePage : test::AllTestCodePages()) {
    for (const ConversionOptions& options : OptionsThatKeepTheBytes()) {
      test::TextGenerator generator(2027);
      for (int round = 0; round < 100; ++round) {
        const std::string text = generator.Next(20);
        const std::string declaration =
            "inline constexpr char kText[] = " + MakeLiteral(text, options, codePage.leadBytes) +
            ";\r\n";
        const std::optional<std::string> back = Decode({declaration}, codePage.leadBytes);
        ASSERT_TRUE(back.has_value())
            << codePage.name << " " << ::testing::PrintToString(declaration);
        ASSERT_EQ(*back, text) << codePage.name << " " << ::testing::PrintToString(declaration);
      }
    }
  }
}

// Texts for the reference writer: the generator's with UTF-8 of every length, the limits of
// each, ill-formed UTF-8, and text that looks like the end of a raw piece.
std::vector<std::string> ReferenceTexts() {
  std::vector<std::string> texts = {"",
                                    "a\r\nb\rc\n\r",
                                    ")\")x\")_{}[]#<>%:;.?*+-\"",
                                    Utf8(0x7F) + Utf8(0x80) + Utf8(0x7FF) + Utf8(0x800),
                                    Utf8(0xD7FF) + Utf8(0xE000) + Utf8(0xFFFF),
                                    Utf8(0x10000) + Utf8(0x10FFFF) + "\\\"?\?=",
                                    "\xED\xA0\x80\xF4\x90\x80\x80\xC0\x80\xE0\x80",
                                    "\xE2\x82\xAC"
                                    "12\xC3\xA9"
                                    "ab\x01\x7F"};
  test::TextGenerator generator(4);
  for (int round = 0; round < 150; ++round) {
    std::string text = generator.Next(16);
    if (round % 2 == 0) {
      text += Utf8(static_cast<char32_t>(0x80 + generator.NextBelow(0xD800 - 0x80)));
      text += Utf8(static_cast<char32_t>(0x10000 + generator.NextBelow(0x100000)));
    }
    texts.push_back(text);
  }
  return texts;
}

TEST(LiteralDecoder, GivesBackWhatEveryRawAndPrefixedFormStandsFor) {
  const std::vector<std::string> texts = ReferenceTexts();
  std::size_t literals = 0;
  for (const test::TestCodePage& codePage : test::AllTestCodePages()) {
    for (unsigned encoding = 0; encoding < 5; ++encoding) {
      for (unsigned bits = 0; bits < 64; ++bits) {
        test::LiteralForm form{.encoding = static_cast<LiteralPrefix>(encoding),
                               .raw = (bits & 1) != 0,
                               .ascii = (bits & 2) != 0,
                               .splices = (bits & 4) != 0,
                               .repeatPrefix = (bits & 8) != 0,
                               .declare = (bits & 16) != 0,
                               .pieceLength = (bits & 32) != 0 ? 3u : 0u};
        for (std::size_t i = 0; i < texts.size(); ++i) {
          form.seed = static_cast<std::uint32_t>(i * 64 + bits);
          const test::WrittenLiteral written =
              test::ReferenceLiteralWriter(form, codePage.leadBytes).Write(texts[i]);
          LiteralDecoder::Problem problem;
          const std::optional<std::string> back =
              Decode({written.literal}, codePage.leadBytes, &problem);
          ASSERT_TRUE(back.has_value())
              << codePage.name << " " << ::testing::PrintToString(written.literal) << " "
              << problem.line << ":" << problem.column << ": " << problem.what;
          ASSERT_EQ(*back, written.bytes)
              << codePage.name << " " << ::testing::PrintToString(written.literal);
          ++literals;
        }
      }
    }
  }
  EXPECT_GT(literals, 50000u);
}

// The reference writer's literals, cut at every place.
TEST(LiteralDecoder, EveryCutOfAWrittenFormGivesTheSame) {
  const std::vector<std::string> texts = ReferenceTexts();
  for (unsigned encoding = 0; encoding < 5; ++encoding) {
    for (unsigned bits = 0; bits < 32; ++bits) {
      const test::LiteralForm form{.encoding = static_cast<LiteralPrefix>(encoding),
                                   .raw = (bits & 1) != 0,
                                   .ascii = (bits & 2) != 0,
                                   .splices = (bits & 4) != 0,
                                   .declare = (bits & 8) != 0,
                                   .pieceLength = (bits & 16) != 0 ? 2u : 0u,
                                   .seed = bits};
      const LeadBytes leadBytes = CodePage((bits & 1) != 0 ? 932 : 0);
      const std::string text = texts[(bits + encoding) % 8];
      ExpectTheSameInAnyPieces(test::ReferenceLiteralWriter(form, leadBytes).Write(text).literal,
                               leadBytes);
    }
  }
}

}  // namespace
}  // namespace quillet
