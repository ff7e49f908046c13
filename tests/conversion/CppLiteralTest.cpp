// MakeCppLiteral and EscapeForHtml: the worked examples, the edge cases, and double-byte text.
#include "quillet/CppLiteral.h"

#include <gtest/gtest.h>

#include "TestTexts.h"

namespace quillet {
namespace {

using test::CodePage;

struct LiteralRow {
  const char* condition;
  std::string_view source;
  bool doublePercent;
  std::string_view literal;
};

const LiteralRow kLiteralRows[] = {
    {"empty source", "", false, R"("")"},
    {"empty source, percent doubled", "", true, R"("")"},
    {"quotes, percent and backslash, percent doubled", R"(say "hi" at 100% in C:\dir)", true,
     R"("say \"hi\" at 100%% in C:\\dir")"},
    {"quotes, percent and backslash", R"(say "hi" at 100% in C:\dir)", false,
     R"("say \"hi\" at 100% in C:\\dir")"},
    {"two lines", "a\r\nb", false, "\"a\\r\\n\"\r\n\"b\""},
    {"two lines, percent doubled", "a\r\nb", true, "\"a\\r\\n\"\r\n\"b\""},
    {"ends with a line break", "a\r\n", false, "\"a\\r\\n\"\r\n\"\""},
    {"only a line break", "\r\n", false, "\"\\r\\n\"\r\n\"\""},
    {"two line breaks", "\r\n\r\n", false, "\"\\r\\n\"\r\n\"\\r\\n\"\r\n\"\""},
    {"two backslashes become four", R"(\\)", false, R"("\\\\")"},
    {"backslash then quote", R"(\")", false, R"("\\\"")"},
    {"backslash before a line break", "\\\r\n", false, "\"\\\\\\r\\n\"\r\n\"\""},
    {"percent signs kept", "%%", false, R"("%%")"},
    {"percent signs doubled", "%%", true, R"("%%%%")"},
    {"lone CR", "a\rb", false, "\"a\rb\""},
    {"lone LF", "a\nb", false, "\"a\nb\""},
    {"LF CR is no line break", "\n\r", false, "\"\n\r\""},
    {"CR before a line break", "\r\r\n", false, "\"\r\\r\\n\"\r\n\"\""},
    {"tab and control bytes", "\t\x01\x1F\x7F", false, "\"\t\x01\x1F\x7F\""},
    {"bytes of 0x80 and above", "\x80\xA0\xFF", true, "\"\x80\xA0\xFF\""},
    {"HTML characters and apostrophe", "&<>'", true, "\"&<>'\""},
};

TEST(MakeCppLiteral, ConvertsAsTheStepsSay) {
  for (const LiteralRow& row : kLiteralRows) {
    SCOPED_TRACE(row.condition);
    EXPECT_EQ(MakeCppLiteral(row.source, row.doublePercent, LeadBytes()), row.literal);
  }
}

struct DoubleByteRow {
  const char* condition;
  unsigned codePage;  // 0: single-byte
  std::string_view source;
  std::string_view literal;
};

const DoubleByteRow kDoubleByteRows[] = {
    {"trail byte 0x5C passes through", 932, "\x95\x5C", "\"\x95\x5C\""},
    {"the same bytes in a single-byte code page", 0, "\x95\x5C", "\"\x95\\\\\""},
    {"trail byte 0x22 passes through", 932, "\x81\x22", "\"\x81\x22\""},
    {"backslash after a double-byte character", 932, "\x95\x5C\\", "\"\x95\x5C\\\\\""},
    {"CR LF after a lead byte is no line break", 932, "\x95\r\n", "\"\x95\r\n\""},
    {"CR LF after a double-byte character", 932, "\x95\x5C\r\n", "\"\x95\x5C\\r\\n\"\r\n\"\""},
    {"lead byte at the end", 932, "a\x95", "\"a\x95\""},
    {"lead byte at the end after a backslash", 932, "\\\x95", "\"\\\\\x95\""},
    {"percent as a trail byte", 936, "\xA0%", "\"\xA0%\""},
    {"lead byte of 936 is a character in 932", 932, "\xA0\\", "\"\xA0\\\\\""},
    {"Johab trail byte 0x5C", 1361, "\x84\x5C", "\"\x84\x5C\""},
    {"byte outside Johab's ranges", 1361, "\xD4\x5C", "\"\xD4\\\\\""},
};

TEST(MakeCppLiteral, KeepsDoubleByteCharactersWhole) {
  for (const DoubleByteRow& row : kDoubleByteRows) {
    SCOPED_TRACE(row.condition);
    const LeadBytes leadBytes = CodePage(row.codePage);
    EXPECT_EQ(MakeCppLiteral(row.source, true, leadBytes), row.literal);
  }
}

TEST(MakeCppLiteral, LengthInBytesCountsADoubleByteCharacterAsTwo) {
  EXPECT_EQ(MakeCppLiteral("\x95\x5C\x95\x5C", false, CodePage(932)).size(), 6u);
}

struct HtmlRow {
  const char* condition;
  unsigned codePage;  // 0: single-byte
  std::string_view text;
  std::string_view escaped;
};

const HtmlRow kHtmlRows[] = {
    {"empty text", 0, "", ""},
    {"nothing to escape", 0, "\"a\\\"b\"\r\n'", "\"a\\\"b\"\r\n'"},
    {"ampersand", 0, "a&b", "a&amp;b"},
    {"angle brackets", 0, "<>", "&lt;&gt;"},
    {"an entity in the text is escaped again", 0, "&lt;", "&amp;lt;"},
    {"ampersands of the entities stay single", 0, "<&>", "&lt;&amp;&gt;"},
    {"trail byte '<' passes through", 1361, "\x84<", "\x84<"},
    {"lead byte at the end", 932, "&\x95", "&amp;\x95"},
    {"'<' after a double-byte character", 932, "\x95\x5C<", "\x95\x5C&lt;"},
};

TEST(EscapeForHtml, ReplacesOnlyAmpersandAndAngleBrackets) {
  for (const HtmlRow& row : kHtmlRows) {
    SCOPED_TRACE(row.condition);
    const LeadBytes leadBytes = CodePage(row.codePage);
    EXPECT_EQ(EscapeForHtml(row.text, leadBytes), row.escaped);
  }
}

TEST(EscapeForHtml, EscapesALiteralForAPage) {
  EXPECT_EQ(EscapeForHtml(MakeCppLiteral(R"(<a href="x">)", true, LeadBytes()), LeadBytes()),
            R"("&lt;a href=\"x\"&gt;")");
}

}  // namespace
}  // namespace quillet
