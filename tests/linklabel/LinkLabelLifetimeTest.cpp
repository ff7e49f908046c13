// What a label owns goes with it: its font, its cursor copy, its tooltip and, if still there,
// its window.
#include <gtest/gtest.h>

#include <memory>

#include "LabelHarness.h"

namespace {

struct Owned {
    HFONT font;
    HCURSOR cursor;
    HWND tip;
    HWND window;
};

Owned BindAndCollect(CLinkLabel& label, LabelDialog& dialog)
{
    Owned owned{};
    if (!dialog.Bind(label, IDC_LEFT))
        return owned;
    owned.window = label.m_hWnd;
    owned.font = FontOf(label.m_hWnd);
    owned.tip = TooltipOf(label.m_hWnd);
    AskCursor(label.m_hWnd);
    owned.cursor = GetCursor();
    // The label's cursor must not be the current one when it goes.
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return owned;
}

void ExpectReleased(const Owned& owned)
{
    EXPECT_EQ(GetObjectType(owned.font), 0u);
    ICONINFO info;
    EXPECT_FALSE(GetIconInfo(owned.cursor, &info));
    EXPECT_FALSE(IsWindow(owned.tip));
    EXPECT_FALSE(IsWindow(owned.window));
}

TEST(LinkLabelLifetime, LabelDestroyedAfterItsDialogReleasesWhatItOwns)
{
    auto label = std::make_unique<CLinkLabel>();
    auto dialog = std::make_unique<LabelDialog>();
    const Owned owned = BindAndCollect(*label, *dialog);
    ASSERT_NE(owned.window, nullptr);
    ASSERT_EQ(GetObjectType(owned.font), static_cast<DWORD>(OBJ_FONT));
    ASSERT_NE(owned.tip, nullptr);

    dialog.reset();
    ASSERT_EQ(label->m_hWnd, nullptr);
    label.reset();

    ExpectReleased(owned);
}

TEST(LinkLabelLifetime, LabelDestroyedBeforeItsDialogTakesItsWindowAndTooltipWithIt)
{
    auto label = std::make_unique<CLinkLabel>();
    LabelDialog dialog;
    const Owned owned = BindAndCollect(*label, dialog);
    ASSERT_NE(owned.window, nullptr);
    ASSERT_NE(owned.tip, nullptr);

    label.reset();

    ExpectReleased(owned);
    EXPECT_TRUE(IsWindow(dialog.Hwnd()));
}

} // namespace
