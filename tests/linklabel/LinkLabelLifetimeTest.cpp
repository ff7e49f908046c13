// What a label owns goes with it: its font, its tooltip and, if still there, its window; the
// system's shared hand, which it shows here, stays.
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
    owned.window = label.GetSafeHwnd();
    owned.font = FontOf(label.GetSafeHwnd());
    owned.tip = TooltipOf(label.GetSafeHwnd());
    AskCursor(label.GetSafeHwnd());
    owned.cursor = GetCursor();
    // The label's cursor must not be the current one when it goes.
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return owned;
}

void ExpectReleased(const Owned& owned)
{
    EXPECT_EQ(GetObjectType(owned.font), 0u);
    EXPECT_EQ(owned.cursor, LoadCursorA(nullptr, IDC_HAND));
    ICONINFO info{};
    EXPECT_TRUE(GetIconInfo(owned.cursor, &info));
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    EXPECT_FALSE(IsWindow(owned.tip));
    EXPECT_FALSE(IsWindow(owned.window));
}

TEST(LinkLabelLifetime, LabelDestroyedAfterItsDialogReleasesWhatItOwns)
{
    auto label = std::make_unique<TestLabel>();
    auto dialog = std::make_unique<LabelDialog>();
    const Owned owned = BindAndCollect(*label, *dialog);
    ASSERT_NE(owned.window, nullptr);
    ASSERT_EQ(GetObjectType(owned.font), static_cast<DWORD>(OBJ_FONT));
    ASSERT_NE(owned.tip, nullptr);

    dialog.reset();
    ASSERT_EQ(label->GetSafeHwnd(), nullptr);
    // The tooltip went with the dialog; its wrapper knows, and keeps no dead handle to destroy.
    EXPECT_EQ(label->TipHandle(), nullptr);
    label.reset();

    ExpectReleased(owned);
}

TEST(LinkLabelLifetime, LabelDestroyedBeforeItsDialogTakesItsWindowAndTooltipWithIt)
{
    auto label = std::make_unique<TestLabel>();
    LabelDialog dialog;
    const Owned owned = BindAndCollect(*label, dialog);
    ASSERT_NE(owned.window, nullptr);
    ASSERT_NE(owned.tip, nullptr);

    label.reset();

    ExpectReleased(owned);
    EXPECT_TRUE(IsWindow(dialog.Hwnd()));
}

} // namespace
