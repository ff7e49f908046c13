// The label's colours, as the reflected colour request answers them, and the hover state kept by
// holding the mouse capture from the first move over the label to the move that leaves it.
#include <gtest/gtest.h>

#include <optional>

#include "LabelHarness.h"

namespace {

// Binds a label to a control in a test dialog, moves the mouse over it and reads back what the
// dialog's colour request answers. The colour cases use a fresh label per row, while the hover
// tests share a fixture that binds, paints and only then starts the message log, so paint counts
// begin at zero. Hover is judged by three signs together: who holds the capture, how many paints
// the label had, and its text colour. A leftover capture would falsify the first, so the fixture
// checks for none at the start and releases it at the end.
constexpr COLORREF kNormal = RGB(0, 0, 238);
constexpr COLORREF kVisited = RGB(85, 26, 139);

struct ColourCase {
    const char* name;
    bool pointerInside;
    BOOL visited;
    bool expectHover; // else the expected colour is below
    // Hover rows leave 0 here, which is not compared: the highlight colour is a user setting, so
    // the test asks the system for it at run time.
    COLORREF expected;
};

void PrintTo(const ColourCase& row, std::ostream* out)
{
    *out << row.name;
}

const ColourCase kColourCases[] = {
    {"Normal", false, FALSE, false, kNormal},
    {"Visited", false, TRUE, false, kVisited},
    {"Hover", true, FALSE, true, 0},
    {"HoverWinsOverVisited", true, TRUE, true, 0},
};

class LinkLabelColours : public testing::TestWithParam<ColourCase> {};

TEST_P(LinkLabelColours, ColourRequestAnswersByPrecedence)
{
    const ColourCase& row = GetParam();
    TestLabel label;
    LabelDialog dialog;
    ASSERT_TRUE(dialog.Bind(label, IDC_LEFT));
    label.SetVisited(row.visited);
    if (row.pointerInside)
        MoveMouse(label.GetSafeHwnd(), 1, 1);

    const ColourAnswer answer = AskColours(dialog.Hwnd(), label.GetSafeHwnd());

    EXPECT_EQ(answer.text, row.expectHover ? GetSysColor(COLOR_HIGHLIGHT) : row.expected);
    EXPECT_EQ(answer.backgroundMode, TRANSPARENT);
    EXPECT_EQ(answer.brush, GetStockObject(NULL_BRUSH));
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkLabelColours, testing::ValuesIn(kColourCases), testing::PrintToStringParamName());

class LinkLabelHover : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Bind(label, IDC_LEFT));
        dialog.PaintNow();
        GetClientRect(label.GetSafeHwnd(), &client);
        ASSERT_GT(client.right, 2);
        ASSERT_GT(client.bottom, 2);
        ASSERT_EQ(GetCapture(), nullptr);
        // Only what the tests do is logged, not the dialog's first paint.
        log.emplace();
    }
    // Several tests end while the label still holds the capture. This runs before the fixture's
    // members are destroyed, so the capture is given up while the window still exists.
    void TearDown() override { ReleaseCapture(); }

    int Paints() const { return log->Count(label.GetSafeHwnd(), WM_PAINT); }
    COLORREF Colour() { return AskColours(dialog.Hwnd(), label.GetSafeHwnd()).text; }

    // Declared before the dialog and so destroyed after it: the label object outlives its window
    // here.
    TestLabel label;
    LabelDialog dialog;
    RECT client{};
    std::optional<SentMessageLog> log;
};

TEST_F(LinkLabelHover, FirstMoveTakesTheCaptureAndRedrawsOnce)
{
    MoveMouse(label.GetSafeHwnd(), 5, 5);

    EXPECT_EQ(GetCapture(), label.GetSafeHwnd());
    EXPECT_EQ(Paints(), 1);
    EXPECT_EQ(Colour(), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(LinkLabelHover, FirstMoveEntersWhereverItIs)
{
    // This point lies outside the client rectangle, yet it enters: the position decides nothing
    // until the label is already in its hover state.
    MoveMouse(label.GetSafeHwnd(), client.right + 10, client.bottom + 10);

    EXPECT_EQ(GetCapture(), label.GetSafeHwnd());
    EXPECT_EQ(Paints(), 1);
}

TEST_F(LinkLabelHover, MovesInsideNeitherRedrawNorLetGo)
{
    MoveMouse(label.GetSafeHwnd(), 5, 5);
    MoveMouse(label.GetSafeHwnd(), 0, 0);
    // A rectangle's right and bottom are exclusive, so (right - 1, bottom - 1) is the last point
    // still inside.
    MoveMouse(label.GetSafeHwnd(), client.right - 1, client.bottom - 1);
    MoveMouse(label.GetSafeHwnd(), 1, client.bottom - 1);

    EXPECT_EQ(Paints(), 1);
    EXPECT_EQ(GetCapture(), label.GetSafeHwnd());
    EXPECT_EQ(Colour(), GetSysColor(COLOR_HIGHLIGHT));
}

// Points relative to the client rectangle's far corner (right, bottom) or its origin.
struct LeavingCase {
    const char* name;
    bool fromFarCornerX;
    int dx;
    bool fromFarCornerY;
    int dy;
};

void PrintTo(const LeavingCase& row, std::ostream* out)
{
    *out << row.name;
}

// For a client area 80 by 13 the rows give (80, 0), (0, 13), (-1, 0), (0, -1) and (120, 53). The
// first four are one pixel outside one edge.
const LeavingCase kLeavingCases[] = {
    {"AtTheClientWidth", true, 0, false, 0}, {"AtTheClientHeight", false, 0, true, 0},
    {"LeftOfTheLabel", false, -1, false, 0}, {"AboveTheLabel", false, 0, false, -1},
    {"FarBelowRight", true, 40, true, 40},
};

class LinkLabelLeaving : public LinkLabelHover, public testing::WithParamInterface<LeavingCase> {};

TEST_P(LinkLabelLeaving, MoveOutsideReleasesTheCaptureAndRedraws)
{
    const LeavingCase& row = GetParam();
    // A visited label shows that leaving returns to the colour beneath the hover, not simply to
    // the normal one.
    label.SetVisited(TRUE);
    MoveMouse(label.GetSafeHwnd(), 5, 5);
    ASSERT_EQ(GetCapture(), label.GetSafeHwnd());

    MoveMouse(label.GetSafeHwnd(), (row.fromFarCornerX ? client.right : 0) + row.dx,
              (row.fromFarCornerY ? client.bottom : 0) + row.dy);

    EXPECT_EQ(GetCapture(), nullptr);
    // One paint for entering and one for leaving.
    EXPECT_EQ(Paints(), 2);
    EXPECT_EQ(Colour(), kVisited);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkLabelLeaving, testing::ValuesIn(kLeavingCases), testing::PrintToStringParamName());

TEST_F(LinkLabelHover, MoveAfterLeavingEntersAgain)
{
    MoveMouse(label.GetSafeHwnd(), 5, 5);
    MoveMouse(label.GetSafeHwnd(), client.right, 0);
    ASSERT_EQ(GetCapture(), nullptr);

    MoveMouse(label.GetSafeHwnd(), 5, 5);

    EXPECT_EQ(GetCapture(), label.GetSafeHwnd());
    EXPECT_EQ(Paints(), 3);
    EXPECT_EQ(Colour(), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(LinkLabelHover, CaptureTakenByAnotherWindowEndsTheHover)
{
    MoveMouse(label.GetSafeHwnd(), 5, 5);

    // No mouse move follows, so the label can learn of the loss only from the system's
    // WM_CAPTURECHANGED message.
    SetCapture(dialog.Hwnd());

    EXPECT_EQ(Paints(), 2);
    EXPECT_EQ(Colour(), kNormal);
    // The next move over the label is a first move again.
    MoveMouse(label.GetSafeHwnd(), 5, 5);
    EXPECT_EQ(GetCapture(), label.GetSafeHwnd());
    EXPECT_EQ(Paints(), 3);
}

TEST_F(LinkLabelHover, CaptureTakenAgainByTheLabelKeepsTheHover)
{
    MoveMouse(label.GetSafeHwnd(), 5, 5);
    ASSERT_EQ(log->Count(label.GetSafeHwnd(), WM_CAPTURECHANGED), 0);

    // The message names the window that gains the capture, here the label itself. Ending the hover
    // on any such message would give a second paint and the normal colour.
    SetCapture(label.GetSafeHwnd());

    // The system does report the change to the label itself.
    EXPECT_EQ(log->Count(label.GetSafeHwnd(), WM_CAPTURECHANGED), 1);
    EXPECT_EQ(Paints(), 1);
    EXPECT_EQ(Colour(), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(LinkLabelHover, CaptureLostOutsideTheHoverChangesNothing)
{
    // The label holds the capture without a mouse move having started a hover, so losing it must
    // not cause a redraw.
    SetCapture(label.GetSafeHwnd());
    SetCapture(dialog.Hwnd());

    EXPECT_EQ(Paints(), 0);
    EXPECT_EQ(Colour(), kNormal);
}

} // namespace
