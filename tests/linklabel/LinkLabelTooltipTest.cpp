// The label's tooltip: one tool over the first fit, its text following SetTarget, and the relay
// of every message the loop offers the label.
#include <gtest/gtest.h>

#include "LabelHarness.h"

namespace {

bool SameRect(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

TEST(LinkLabelTooltip, BindingRegistersOneToolOverTheFittedClientArea)
{
    CLinkLabel label;
    LabelDialog dialog;

    ASSERT_TRUE(dialog.Bind(label, IDC_LEFT));

    HWND tip = TooltipOf(label.GetSafeHwnd());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    TTTOOLINFOA tool;
    ASSERT_TRUE(ToolOf(tip, label.GetSafeHwnd(), tool));
    // Known by its id, and the tooltip does not subclass the label.
    EXPECT_EQ(tool.uFlags, 0u);
    RECT client;
    GetClientRect(label.GetSafeHwnd(), &client);
    EXPECT_TRUE(SameRect(tool.rect, client));
    EXPECT_EQ(TipText(tip, label.GetSafeHwnd()), "Left-aligned label");
}

TEST(LinkLabelTooltip, SetTargetOnABoundLabelRetitlesTheTipAndKeepsTheToolsRectangle)
{
    CLinkLabel label;
    LabelDialog dialog;
    ASSERT_TRUE(dialog.Bind(label, IDC_LEFT));
    HWND tip = TooltipOf(label.GetSafeHwnd());
    TTTOOLINFOA first;
    ASSERT_TRUE(ToolOf(tip, label.GetSafeHwnd(), first));
    // A longer text, so that the refit gives the window another size.
    SetWindowTextA(label.GetSafeHwnd(), "Left-aligned label with a longer text");

    label.SetTarget("https://www.example.test/utilities/");

    EXPECT_EQ(WindowText(label.GetSafeHwnd()), "Left-aligned label with a longer text");
    EXPECT_EQ(TipText(tip, label.GetSafeHwnd()), "https://www.example.test/utilities/");
    RECT client;
    GetClientRect(label.GetSafeHwnd(), &client);
    EXPECT_EQ(client.right, TextExtentInOwnFont(label.GetSafeHwnd()).cx);
    TTTOOLINFOA after;
    ASSERT_TRUE(ToolOf(tip, label.GetSafeHwnd(), after));
    EXPECT_TRUE(SameRect(after.rect, first.rect));
    EXPECT_FALSE(SameRect(after.rect, client));
}

TEST(LinkLabelTooltip, SetTargetAgainReplacesTheTipText)
{
    CLinkLabel label;
    LabelDialog dialog;
    ASSERT_TRUE(dialog.Bind(label, IDC_LEFT));
    HWND tip = TooltipOf(label.GetSafeHwnd());

    for (const char* target : {"mailto:someone@example.test", "", "https://www.example.test/"}) {
        label.SetTarget(target);
        EXPECT_EQ(TipText(tip, label.GetSafeHwnd()), target);
    }
}

// Whatever the message, the tooltip gets it to pick the mouse messages out itself, and the label
// leaves it to be dispatched.
class LinkLabelRelay : public testing::TestWithParam<UINT> {};

TEST_P(LinkLabelRelay, PreTranslateMessageRelaysToTheTipAndDoesNotConsume)
{
    CLinkLabel label;
    LabelDialog dialog;
    ASSERT_TRUE(dialog.Bind(label, IDC_LEFT));
    HWND tip = TooltipOf(label.GetSafeHwnd());
    MSG message = {label.GetSafeHwnd(), GetParam(), 0, MAKELPARAM(2, 2), 0, {0, 0}};
    SentMessageLog log;

    const BOOL consumed = label.PreTranslateMessage(&message);

    EXPECT_EQ(consumed, FALSE);
    const std::vector<CWPSTRUCT> relayed = log.To(tip, TTM_RELAYEVENT);
    ASSERT_EQ(relayed.size(), 1u);
    EXPECT_EQ(relayed[0].wParam, 0u);
    EXPECT_EQ(relayed[0].lParam, reinterpret_cast<LPARAM>(&message));
}

INSTANTIATE_TEST_SUITE_P(Messages, LinkLabelRelay,
                         testing::Values(WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_TIMER, WM_PAINT));

} // namespace
