// Binding a link label: the click style, the underlined copy of the font, and which of text and
// target each takes from the other.
#include <gtest/gtest.h>

#include <cstring>

#include "LabelHarness.h"

namespace {

// Binds CLinkLabel objects to static controls and compares each control's style, font, text,
// tooltip and size with what it had before or with what a table row expects. Each test asserts its
// starting state first, so that a pass shows the work of the binding and not something the
// template already had. This helper compares the font descriptions field by field, because
// underlining is the one field that has to be set whatever the expected font says.
void ExpectSameFontButUnderlined(const LOGFONTA& expected, const LOGFONTA& actual)
{
    EXPECT_EQ(actual.lfUnderline, 1);
    EXPECT_EQ(actual.lfHeight, expected.lfHeight);
    EXPECT_EQ(actual.lfWidth, expected.lfWidth);
    EXPECT_EQ(actual.lfEscapement, expected.lfEscapement);
    EXPECT_EQ(actual.lfOrientation, expected.lfOrientation);
    EXPECT_EQ(actual.lfWeight, expected.lfWeight);
    EXPECT_EQ(actual.lfItalic, expected.lfItalic);
    EXPECT_EQ(actual.lfStrikeOut, expected.lfStrikeOut);
    EXPECT_EQ(actual.lfCharSet, expected.lfCharSet);
    EXPECT_EQ(actual.lfOutPrecision, expected.lfOutPrecision);
    EXPECT_EQ(actual.lfClipPrecision, expected.lfClipPrecision);
    EXPECT_EQ(actual.lfQuality, expected.lfQuality);
    EXPECT_EQ(actual.lfPitchAndFamily, expected.lfPitchAndFamily);
    EXPECT_STREQ(actual.lfFaceName, expected.lfFaceName);
}

TEST(LinkLabelBinding, AddsTheNotifyStyleAndKeepsTheRest)
{
    CLinkLabel label;
    // Declared after the label, so the dialog and its controls are destroyed first, while the
    // label object bound to one of them still exists. The other tests keep the same order.
    LabelDialog dialog;
    const LONG_PTR before = GetWindowLongPtrA(dialog.Item(IDC_CENTRE), GWL_STYLE);
    ASSERT_EQ(before & SS_NOTIFY, 0);

    ASSERT_TRUE(dialog.Bind(label, IDC_CENTRE));

    // Compares the whole style word, so a lost bit fails the test as surely as a missing
    // SS_NOTIFY.
    EXPECT_EQ(GetWindowLongPtrA(label.GetSafeHwnd(), GWL_STYLE), before | SS_NOTIFY);
}

TEST(LinkLabelBinding, GivesTheControlAnUnderlinedCopyOfTheDialogFont)
{
    CLinkLabel label;
    LabelDialog dialog;
    HFONT dialogFont = FontOf(dialog.Item(IDC_LEFT));
    ASSERT_NE(dialogFont, nullptr);
    const LOGFONTA dialogDescription = DescriptionOf(dialogFont);
    ASSERT_EQ(dialogDescription.lfUnderline, 0);

    ASSERT_TRUE(dialog.Bind(label, IDC_LEFT));

    HFONT labelFont = FontOf(label.GetSafeHwnd());
    ASSERT_NE(labelFont, nullptr);
    // A different handle shows that the label made a font of its own; the same handle would mean
    // the dialog's font was still in use.
    EXPECT_NE(labelFont, dialogFont);
    ExpectSameFontButUnderlined(dialogDescription, DescriptionOf(labelFont));
    // The dialog's own font is copied, not changed.
    EXPECT_EQ(DescriptionOf(dialogFont).lfUnderline, 0);
}

TEST(LinkLabelBinding, ControlWithoutAFontGetsTheDefaultGuiFontUnderlined)
{
    CLinkLabel label;
    LabelDialog dialog;
    HWND control = dialog.AddStaticWithoutFont("Label without a font");
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(FontOf(control), nullptr);

    ASSERT_TRUE(label.SubclassWindow(control));

    HFONT labelFont = FontOf(control);
    ASSERT_NE(labelFont, nullptr);
    // DEFAULT_GUI_FONT is a stock object, so it serves as the reference here and need not be
    // deleted.
    ExpectSameFontButUnderlined(DescriptionOf(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))),
                                DescriptionOf(labelFont));
    const SIZE extent = TextExtentInOwnFont(control);
    RECT client;
    GetClientRect(control, &client);
    // A client rectangle starts at 0,0, so right and bottom are its width and height. The control
    // was created 150 by 20; a text measuring 96 by 13 would have to leave it exactly 96 by 13.
    EXPECT_EQ(client.right, extent.cx);
    EXPECT_EQ(client.bottom, extent.cy);
}

// Which of the template's text and a target given before binding ends up where.
struct TextAndTargetCase {
    const char* name;
    int control;
    const char* targetBeforeBinding; // nullptr: SetTarget is not called
    const char* expectedText;
    const char* expectedTarget; // read back from the tooltip
};

// googletest finds this overload by the row's type, and PrintToStringParamName builds the test's
// name from it. Each row's name must therefore be unique and hold only letters, digits and
// underscores.
void PrintTo(const TextAndTargetCase& row, std::ostream* out)
{
    *out << row.name;
}

// The rows cover the four combinations of text present or missing and target given or not. In the
// second, IDC_EMPTY has no text, so the target set beforehand must appear both as the window's
// text and in the tooltip.
const TextAndTargetCase kTextAndTargetCases[] = {
    {"TextBecomesTheTarget", IDC_LEFT, nullptr, "Left-aligned label", "Left-aligned label"},
    {"TargetBecomesTheMissingText", IDC_EMPTY, "https://www.example.test/", "https://www.example.test/",
     "https://www.example.test/"},
    {"TextAndTargetEachStay", IDC_LEFT, "mailto:someone@example.test", "Left-aligned label",
     "mailto:someone@example.test"},
    {"NeitherStaysEmpty", IDC_EMPTY, nullptr, "", ""},
};

class LinkLabelTextAndTarget : public testing::TestWithParam<TextAndTargetCase> {};

TEST_P(LinkLabelTextAndTarget, BindingSharesThemOut)
{
    const TextAndTargetCase& row = GetParam();
    CLinkLabel label;
    // Called before the label has a window, so the label has to keep the target until it is bound.
    if (row.targetBeforeBinding)
        label.SetTarget(row.targetBeforeBinding);
    LabelDialog dialog;

    ASSERT_TRUE(dialog.Bind(label, row.control));

    EXPECT_EQ(WindowText(label.GetSafeHwnd()), row.expectedText);
    HWND tip = TooltipOf(label.GetSafeHwnd());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(TipText(tip, label.GetSafeHwnd()), row.expectedTarget);
    // The window is fitted to the text it ends up with.
    const SIZE extent = TextExtentInOwnFont(label.GetSafeHwnd());
    RECT client;
    GetClientRect(label.GetSafeHwnd(), &client);
    EXPECT_EQ(client.right, extent.cx);
    EXPECT_EQ(client.bottom, extent.cy);
}

// A row runs under a name such as
// Cases/LinkLabelTextAndTarget.BindingSharesThemOut/TextBecomesTheTarget, which can be used as a
// filter.
INSTANTIATE_TEST_SUITE_P(Cases, LinkLabelTextAndTarget, testing::ValuesIn(kTextAndTargetCases),
                         testing::PrintToStringParamName());

} // namespace
