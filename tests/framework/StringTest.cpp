// CString: byte length, formatting, and loading from the string table of the resource module.
#include "TestResources.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CStringValue, NullGivesTheEmptyTextAndLengthCountsBytes)
{
    CString none(static_cast<const char*>(nullptr));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.GetLength(), 0);
    EXPECT_STREQ(none, "");

    // The literal is split because a hex escape takes in every hex digit that follows: an "a"
    // directly after \xa0 would become part of the number. The length is 3, two bytes for the one
    // double-byte character and one for the letter.
    CString doubleByte("\x82\xa0"
                       "a");
    EXPECT_EQ(doubleByte.GetLength(), 3);
    doubleByte += "bc";
    EXPECT_EQ(doubleByte.Bytes(), "\x82\xa0"
                                  "abc");
    doubleByte = static_cast<const char*>(nullptr);
    EXPECT_TRUE(doubleByte.IsEmpty());
}

struct FormatCase {
    const char* name;
    const char* format;
    int value;
    const char* expected;
};

class CStringFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(CStringFormat, WritesThePrintfResult)
{
    // Old contents that must be gone afterwards, which matters most in the case whose result is
    // empty.
    CString text("previous contents");
    text.Format(GetParam().format, GetParam().value);
    EXPECT_EQ(text.Bytes(), GetParam().expected);
}

// In the last case a precision of 0 with the value 0 makes printf write no digit at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, CStringFormat,
    testing::Values(FormatCase{"Count", "%d characters shown and copied!", 12, "12 characters shown and copied!"},
                    FormatCase{"Zero", "%d", 0, "0"}, FormatCase{"Negative", "%d", -15, "-15"},
                    FormatCase{"Padded", "[%5d]", 42, "[   42]"}, FormatCase{"PercentSign", "%d%%", 100, "100%"},
                    FormatCase{"EmptyResult", "%.0d", 0, ""}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(CStringFormat, ALongResultIsWrittenWhole)
{
    // With the two brackets the result is 5002 bytes long, so a small buffer of fixed size would
    // cut it off.
    std::string longText(5000, 'x');
    CString text;
    text.Format("<%s>", longText.c_str());
    EXPECT_EQ(text.Bytes(), "<" + longText + ">");
}

TEST(CStringFormat, TheTextItselfMayBeAnArgument)
{
    CString text("abc");
    // Both arguments point into the text that is being replaced, so the result must be complete
    // before the old contents are given up.
    text.Format("%s-%s", static_cast<const char*>(text), static_cast<const char*>(text));
    EXPECT_EQ(text.Bytes(), "abc-abc");
}

struct LoadCase {
    const char* name;
    UINT id;
    BOOL found;
    const char* expected;
};

class CStringLoadString : public testing::TestWithParam<LoadCase> {};

TEST_P(CStringLoadString, LoadsTheEntryOrLeavesTheTextEmpty)
{
    const LoadCase& c = GetParam();
    // A failed load must clear this text as well as answer FALSE.
    CString text("previous contents");
    EXPECT_EQ(text.LoadString(c.id), c.found);
    EXPECT_EQ(text.Bytes(), c.expected);
}

// String tables are stored in blocks of 16. Id 15 is the last entry of the first block and 16
// opens the second. Ids 300 and 301 are places 12 and 13 of the block that starts at 288, so 301
// finds its block but no text.
INSTANTIATE_TEST_SUITE_P(Entries, CStringLoadString,
                         testing::Values(LoadCase{"Present", IDS_PROBE, TRUE, "Probe text"},
                                         LoadCase{"LastOfTheFirstBlock", IDS_FIFTEENTH, TRUE, "Fifteenth"},
                                         LoadCase{"FirstOfTheSecondBlock", IDS_SIXTEENTH, TRUE, "Sixteenth"},
                                         LoadCase{"AbsentFromAPresentBlock", IDS_ABSENT_IN_BLOCK, FALSE, ""},
                                         LoadCase{"AbsentBlock", IDS_NO_BLOCK, FALSE, ""},
                                         LoadCase{"IdZeroOfAPresentBlock", 0, FALSE, ""}),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

TEST(CStringLoadString, ConvertsToTheThreadsCodePage1252)
{
    // The expected bytes hold for this code page only, so on other systems the test is skipped,
    // not failed.
    if (GetACP() != 1252)
        GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 1252";
    CString text;
    ASSERT_TRUE(text.LoadString(IDS_ACCENTED));
    EXPECT_EQ(text.Bytes(), "Caf\xe9");
}

TEST(CStringLoadString, ConvertsToTheThreadsCodePage932)
{
    if (GetACP() != 932)
        GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 932 (run with LANG=ja_JP.UTF-8)";
    CString text;
    ASSERT_TRUE(text.LoadString(IDS_JAPANESE));
    // Two characters of two bytes each, hence the length of 4 below.
    EXPECT_EQ(text.Bytes(), "\x82\xa0\x82\xa2");
    EXPECT_EQ(text.GetLength(), 4);
}

} // namespace
