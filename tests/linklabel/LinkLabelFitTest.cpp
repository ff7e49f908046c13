// Fitting a link label's window to its visible text, as the alignment bits of its style say.
// Every expectation is measured against the text's extent in the label's own font.
#include <gtest/gtest.h>

#include "LabelHarness.h"

namespace {

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}
int Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

TEST(LinkLabelFit, BindingKeepsTheTopLeftOfALeftAlignedLabelAndTakesTheTextsSize)
{
    for (int control : {IDC_LEFT, IDC_LEFT_SMALL}) {
        SCOPED_TRACE(control);
        CLinkLabel label;
        LabelDialog dialog;
        const RECT box = RectInParent(dialog.Item(control));

        ASSERT_TRUE(dialog.Bind(label, control));

        const RECT fitted = RectInParent(label.GetSafeHwnd());
        const SIZE extent = TextExtentInOwnFont(label.GetSafeHwnd());
        EXPECT_EQ(fitted.left, box.left);
        EXPECT_EQ(fitted.top, box.top);
        EXPECT_EQ(Width(fitted), extent.cx);
        EXPECT_EQ(Height(fitted), extent.cy);
    }
}

TEST(LinkLabelFit, BindingKeepsTheRightEdgeOfARightAlignedLabel)
{
    CLinkLabel label;
    LabelDialog dialog;
    const RECT box = RectInParent(dialog.Item(IDC_RIGHT));

    ASSERT_TRUE(dialog.Bind(label, IDC_RIGHT));

    const RECT fitted = RectInParent(label.GetSafeHwnd());
    const SIZE extent = TextExtentInOwnFont(label.GetSafeHwnd());
    EXPECT_EQ(fitted.right, box.right);
    EXPECT_EQ(fitted.top, box.top);
    EXPECT_EQ(Width(fitted), extent.cx);
    EXPECT_EQ(Height(fitted), extent.cy);
}

// A box of the text's size plus (extraWidth, extraHeight) is refitted; each row gives how far the
// left and top edges move and how much larger than the text the window ends.
struct RefitCase {
    const char* name;
    int control;
    int extraWidth;
    int extraHeight;
    int leftMoves;
    int topMoves;
    int widthOverText;
    int heightOverText;
};

void PrintTo(const RefitCase& row, std::ostream* out)
{
    *out << row.name;
}

const RefitCase kRefitCases[] = {
    {"LeftInLargerBox", IDC_LEFT, 20, 6, 0, 0, 0, 0},
    {"LeftInSmallerBox", IDC_LEFT, -10, -4, 0, 0, 0, 0},
    {"NoWordWrapHasNeitherBitAndStaysLeft", IDC_NO_WORD_WRAP, 20, 6, 0, 0, 0, 0},
    // (7 - 0) / 2 == 3: each side moves in by 3 and the window ends 1 pixel wider than the text.
    {"CentreInBox7Wider", IDC_CENTRE, 7, 0, 3, 0, 1, 0},
    // -7 / 2 == -3: each side moves out by 3 and the window ends 1 pixel narrower.
    {"CentreInBox7Narrower", IDC_CENTRE, -7, 0, -3, 0, -1, 0},
    {"CentreInBox8Wider", IDC_CENTRE, 8, 0, 4, 0, 0, 0},
    // SS_SIMPLE has the centre bit among its type bits, and the centre bit is tested first.
    {"SimpleHasTheCentreBit", IDC_SIMPLE, 7, 0, 3, 0, 1, 0},
    {"RightInLargerBox", IDC_RIGHT, 20, 0, 20, 0, 0, 0},
    {"RightInSmallerBox", IDC_RIGHT, -10, 0, -10, 0, 0, 0},
    {"CentreImageInBox7Higher", IDC_CENTRE_IMAGE, 0, 7, 0, 3, 0, 1},
    {"CentreImageInBox7Lower", IDC_CENTRE_IMAGE, 0, -7, 0, -3, 0, -1},
    {"CentredBothWays", IDC_CENTRE_BOTH, 7, -7, 3, -3, 1, -1},
};

class LinkLabelRefit : public testing::TestWithParam<RefitCase> {};

TEST_P(LinkLabelRefit, SetTargetRefitsToTheVisibleText)
{
    const RefitCase& row = GetParam();
    CLinkLabel label;
    LabelDialog dialog;
    ASSERT_TRUE(dialog.Bind(label, row.control));
    const std::string text = WindowText(label.GetSafeHwnd());
    const SIZE extent = TextExtentInOwnFont(label.GetSafeHwnd());
    ASSERT_GT(extent.cx, 10);
    ASSERT_GT(extent.cy, 7);
    const RECT start = RectInParent(label.GetSafeHwnd());
    SetWindowPos(label.GetSafeHwnd(), nullptr, start.left, start.top, extent.cx + row.extraWidth,
                 extent.cy + row.extraHeight, SWP_NOZORDER);

    // A target longer than the text: the window is fitted to the text, never to the target.
    label.SetTarget("https://www.example.test/a/target/much/longer/than/any/of/the/labels/texts");

    const RECT fitted = RectInParent(label.GetSafeHwnd());
    EXPECT_EQ(WindowText(label.GetSafeHwnd()), text);
    EXPECT_EQ(fitted.left, start.left + row.leftMoves);
    EXPECT_EQ(fitted.top, start.top + row.topMoves);
    EXPECT_EQ(Width(fitted), extent.cx + row.widthOverText);
    EXPECT_EQ(Height(fitted), extent.cy + row.heightOverText);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkLabelRefit, testing::ValuesIn(kRefitCases), testing::PrintToStringParamName());

} // namespace
