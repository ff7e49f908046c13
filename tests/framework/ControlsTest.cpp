// The thin control, menu, tooltip and GDI wrappers: each does its one call on its handle.
#include "TestClipboard.h"
#include "TestSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a parentless 200 by 60 popup of the given class, so a single control can be tested
// without a dialog around it. WS_VISIBLE is not added here, so the window stays hidden unless the
// caller's style asks for it.
HWND CreateControl(const char* windowClass, DWORD style, const char* text = "")
{
    return CreateWindowExA(0, windowClass, text, WS_POPUP | style, 0, 0, 200, 60, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

TEST(CEditOperations, SetSelCopyAndClearActOnTheSelection)
{
    CEdit edit;
    ASSERT_TRUE(edit.SubclassWindow(CreateControl("EDIT", ES_AUTOHSCROLL, "hello world")));

    // The end position is exclusive: 0 to 5 covers "hello" and leaves the space at index 5, which
    // is why the text after Clear starts with a space.
    edit.SetSel(0, 5);
    edit.Copy();
    EXPECT_EQ(ReadClipboardText(), "hello");

    edit.Clear();
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text.Bytes(), " world");
    // Cleared, not cut: the clipboard keeps what was copied.
    EXPECT_EQ(ReadClipboardText(), "hello");

    // An end of -1 selects through to the last character, whatever the length.
    edit.SetSel(0, -1);
    edit.Copy();
    EXPECT_EQ(ReadClipboardText(), " world");
}

TEST(CButtonOperations, GetCheckReadsTheCheckState)
{
    CButton option;
    ASSERT_TRUE(option.SubclassWindow(CreateControl("BUTTON", BS_AUTOCHECKBOX, "option")));
    EXPECT_EQ(option.GetCheck(), BST_UNCHECKED);
    // The state is set with a raw message, so GetCheck is tested against the control itself and
    // not against another wrapper.
    option.SendMessage(BM_SETCHECK, BST_CHECKED);
    EXPECT_EQ(option.GetCheck(), BST_CHECKED);
}

TEST(CWndOperations, TextStyleAndGeometryAreThoseOfTheWindow)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(CreateProbeWindow(nullptr, 0, WS_BORDER)));
    // The two non-ASCII bytes in the middle show that text goes in and comes back byte for byte,
    // with no conversion on the way.
    wnd.SetWindowText("new \x82\xa0 text");
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text.Bytes(), "new \x82\xa0 text");
    EXPECT_TRUE(wnd.GetStyle() & WS_BORDER);

    // With SWP_NOZORDER the null insert-after window is ignored, so only position and size change.
    EXPECT_TRUE(wnd.SetWindowPos(nullptr, 30, 40, 150, 70, SWP_NOZORDER | SWP_NOACTIVATE));
    CRect box;
    wnd.GetWindowRect(&box);
    EXPECT_EQ(box.left, 30);
    EXPECT_EQ(box.Width(), 150);
    EXPECT_EQ(box.Height(), 70);
    CRect client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.left, 0);
    EXPECT_LT(client.Width(), 150); // inside the border
    EXPECT_FALSE(wnd.IsIconic());
}

TEST(CWndOperations, GetDlgItemAndGetSystemMenu)
{
    CWnd top;
    ASSERT_TRUE(top.SubclassWindow(CreateWindowExA(0, kProbeClass, "menu", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0,
                                                   200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)));
    HWND child = CreateProbeWindow(top.GetSafeHwnd(), 77);
    EXPECT_EQ(top.GetDlgItem(77), child);
    EXPECT_EQ(top.GetDlgItem(78), nullptr);
    // A window has a system menu only with WS_SYSMENU, so the captioned window gives a handle and
    // the plain probe window below gives null. FALSE asks for the menu without resetting it.
    EXPECT_NE(top.GetSystemMenu(FALSE), nullptr);

    CWnd plain;
    ASSERT_TRUE(plain.SubclassWindow(CreateProbeWindow()));
    EXPECT_EQ(plain.GetSystemMenu(FALSE), nullptr);
}

TEST(CMenuOperations, AppendMenuAddsAnItemAtTheEnd)
{
    HMENU handle = CreatePopupMenu();
    CMenu menu(handle);
    // The separator takes position 0, so the string item lands at position 1. Both are read back
    // by position, since a separator cannot be told by a useful id.
    EXPECT_TRUE(menu.AppendMenu(MF_SEPARATOR));
    EXPECT_TRUE(menu.AppendMenu(MF_STRING, 0x0010, "&About..."));
    ASSERT_EQ(GetMenuItemCount(handle), 2);
    char text[32] = {};
    GetMenuStringA(handle, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ(text, "&About...");
    EXPECT_EQ(GetMenuItemID(handle, 1), 0x0010u);
    // The menu belongs to no window, so nothing else in this test would free it; this must follow
    // the last read through the handle.
    DestroyMenu(handle);
}

// Gives each test a top-level window, a child of it wrapped as m_owner, and a tooltip wrapper that
// starts without a window. Declaration order matters: SetUp needs m_top's handle, and destruction
// runs backwards, tooltip first.
class CToolTipCtrlTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_owner.SubclassWindow(CreateProbeWindow(m_top.GetSafeHwnd()))); }

    // Asks the tooltip control itself for a tool's text; window handle and id together pick the
    // tool. The buffer starts zeroed, so if the control writes nothing the result is an empty
    // string.
    std::string ToolText(UINT_PTR id)
    {
        char text[80] = {};
        TTTOOLINFOA info = {};
        // This size leaves out the structure's last, reserved field, which older common controls
        // would reject.
        info.cbSize = TTTOOLINFOA_V2_SIZE;
        info.hwnd = m_owner.GetSafeHwnd();
        info.uId = id;
        info.lpszText = text;
        SendMessageA(m_tip.GetSafeHwnd(), TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
        return text;
    }

    OwnedWindow m_top{CreateTopLevelWindow({0, 0, 300, 200})};
    CWnd m_owner;
    CToolTipCtrl m_tip;
};

TEST_F(CToolTipCtrlTest, CreateMakesABoundTooltipOwnedByTheParentsWindow)
{
    ASSERT_TRUE(m_tip.Create(&m_owner));
    char className[64] = {};
    GetClassNameA(m_tip.GetSafeHwnd(), className, sizeof className);
    EXPECT_STREQ(className, "tooltips_class32");
    EXPECT_EQ(CWnd::FromHandle(m_tip.GetSafeHwnd()), &m_tip);
    EXPECT_TRUE(GetWindowLongA(m_tip.GetSafeHwnd(), GWL_STYLE) & WS_POPUP);
    // Only a top-level window can be an owner, so although the child was passed to Create, the
    // system records its top-level ancestor.
    EXPECT_EQ(GetWindow(m_tip.GetSafeHwnd(), GW_OWNER), m_top.GetSafeHwnd());
}

TEST_F(CToolTipCtrlTest, TheTooltipLetsGoOfItsWindowWhenItGoesWithItsOwner)
{
    ASSERT_TRUE(m_tip.Create(&m_owner));
    HWND tip = m_tip.GetSafeHwnd();

    // Destroying a window also destroys the windows it owns, so the tooltip goes without any call
    // on m_tip. Its handle was copied beforehand because the wrapper is expected to drop it.
    DestroyWindow(m_top.GetSafeHwnd());

    EXPECT_FALSE(IsWindow(tip));
    EXPECT_EQ(m_tip.GetSafeHwnd(), nullptr) << "the wrapper kept a dead handle";
}

TEST_F(CToolTipCtrlTest, AddToolRegistersTheToolAndUpdateTipTextReplacesItsText)
{
    ASSERT_TRUE(m_tip.Create(&m_owner));
    RECT area = {1, 2, 30, 12};
    ASSERT_TRUE(m_tip.AddTool(&m_owner, "first target", &area, 1));
    EXPECT_EQ(m_tip.SendMessage(TTM_GETTOOLCOUNT), 1);
    EXPECT_EQ(ToolText(1), "first target");

    m_tip.UpdateTipText("second target", &m_owner, 1);
    EXPECT_EQ(ToolText(1), "second target");

    TTTOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.hwnd = m_owner.GetSafeHwnd();
    info.uId = 1;
    ASSERT_TRUE(m_tip.SendMessage(TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&info)));
    // Flags of zero mean the tool is a rectangle with an id, not a window, and that the tooltip
    // does not watch the mouse itself; messages have to be relayed to it. The new text must leave
    // flags and rectangle as they were.
    EXPECT_EQ(info.uFlags, 0u);
    EXPECT_EQ(info.rect.left, 1);
    EXPECT_EQ(info.rect.bottom, 12);
}

TEST_F(CToolTipCtrlTest, WithoutItsWindowTheOperationsDoNothing)
{
    RECT area = {0, 0, 10, 10};
    // Create was not called, so there is no window to talk to: AddTool reports failure and the two
    // void calls simply return.
    EXPECT_FALSE(m_tip.AddTool(&m_owner, "text", &area, 1));
    m_tip.UpdateTipText("text", &m_owner, 1);
    MSG msg = {m_owner.GetSafeHwnd(), WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
    m_tip.RelayEvent(&msg);
    EXPECT_EQ(m_tip.GetSafeHwnd(), nullptr);
}

TEST_F(CToolTipCtrlTest, TheDestructorDestroysTheTooltip)
{
    HWND tip = nullptr;
    {
        CToolTipCtrl local;
        ASSERT_TRUE(local.Create(&m_owner));
        // The raw handle is copied out because the wrapper no longer exists when the check runs.
        tip = local.GetSafeHwnd();
    }
    EXPECT_FALSE(IsWindow(tip));
}

TEST(CFontObject, OwnsOneFontAndDeletesItOnce)
{
    LOGFONTA description = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    // Only the underline differs from the stock font, so reading it back shows the font was built
    // from this description.
    description.lfUnderline = TRUE;
    CFont font;
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    ASSERT_TRUE(font.CreateFontIndirect(&description));
    LOGFONTA readBack = {};
    ASSERT_EQ(GetObjectA(font, sizeof readBack, &readBack), static_cast<int>(sizeof readBack));
    EXPECT_EQ(readBack.lfUnderline, TRUE);
    EXPECT_TRUE(font.DeleteObject());
    // The first delete clears the handle, so the second finds nothing to delete and returns false.
    EXPECT_FALSE(font.DeleteObject());
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
}

TEST(CDCOperations, TextExtentUsesTheSelectedFont)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(CreateProbeWindow()));
    CClientDC dc(&wnd);
    ASSERT_NE(dc.GetSafeHdc(), nullptr);
    HGDIOBJ previous = dc.SelectObject(GetStockObject(DEFAULT_GUI_FONT));
    CSize one = dc.GetTextExtent("W", 1);
    CSize three = dc.GetTextExtent("WWW", 3);
    // The earlier font goes back before the device context is released, as GDI expects of a
    // borrowed context.
    dc.SelectObject(previous);
    EXPECT_GT(one.cx, 0);
    // Equal letters add up in width, while the height depends on the font and not on the length.
    EXPECT_EQ(three.cx, 3 * one.cx);
    EXPECT_EQ(three.cy, one.cy);
    // The setters return the value they replace: a fresh context starts with black text, the next
    // call returns the 1, 2, 3 set here, and the background mode starts opaque.
    EXPECT_EQ(dc.SetTextColor(RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(dc.SetTextColor(RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
}

} // namespace
