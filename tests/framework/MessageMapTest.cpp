// Message maps: lookup order across a class and its bases, the matching of command entries, and
// the typed adapters that unpack a message into a handler's real arguments.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// ---- Lookup order, on command targets without windows

class BaseTarget : public CCmdTarget {
public:
    // Each handler appends its own tag, so the string shows which handlers ran, in what order and
    // how often.
    std::string calls;
    void OnBaseCommand() { calls += "base;"; }
    void OnBaseShared() { calls += "base-shared;"; }
    void OnBaseClicked() { calls += "base-clicked;"; }

protected:
    DECLARE_MESSAGE_MAP()
};

// Id 11 stands in this map and in DerivedTarget's too, which makes it the id that shows whose map
// is searched first.
BEGIN_MESSAGE_MAP(BaseTarget, CCmdTarget)
    ON_COMMAND(10, OnBaseCommand)
    ON_COMMAND(11, OnBaseShared)
    ON_BN_CLICKED(12, OnBaseClicked)
END_MESSAGE_MAP()

class DerivedTarget : public BaseTarget {
public:
    void OnDerivedShared() { calls += "derived-shared;"; }
    void OnFirst() { calls += "first;"; }
    void OnSecond() { calls += "second;"; }
    void OnEditChange() { calls += "edit-change;"; }

protected:
    DECLARE_MESSAGE_MAP()
};

// The order of the entries matters: id 13 is listed twice and the first must win. The braces after
// the second 13 start a further array element, which compiles only because the ON_ macros end in a
// comma. That raw entry gives message, notification code, id, adapter and kind.
BEGIN_MESSAGE_MAP(DerivedTarget, BaseTarget)
    ON_COMMAND(11, OnDerivedShared)
    ON_COMMAND(13, OnFirst)
    ON_COMMAND(13, OnSecond){WM_COMMAND, EN_CHANGE, 14, &msgmap::Void<&DerivedTarget::OnEditChange>,
                             EntryKind::Command},
        // A handler inherited from the base, named in the derived class's map.
        ON_COMMAND(20, OnBaseCommand)
END_MESSAGE_MAP()

struct CommandCase {
    const char* name;
    UINT id;
    UINT code;
    const char* calls; // empty: no entry takes it
};

class MessageMapLookup : public testing::TestWithParam<CommandCase> {};

TEST_P(MessageMapLookup, RunsTheFirstMatchingEntryMostDerivedMapFirst)
{
    const CommandCase& c = GetParam();
    DerivedTarget target;
    BOOL handled = target.OnCmdMsg(c.id, c.code);
    EXPECT_EQ(target.calls, c.calls);
    // The return value must agree with the log: an empty expected string means that no handler
    // ran, so OnCmdMsg has to answer FALSE.
    EXPECT_EQ(handled != FALSE, *c.calls != '\0');
}

// BN_CLICKED is 0, the same code a menu command carries, so the click case on id 12 can't show by
// itself that codes are compared. The BN_DOUBLECLICKED case on the same id does.
INSTANTIATE_TEST_SUITE_P(Commands, MessageMapLookup,
                         testing::Values(CommandCase{"BaseEntryWhenDerivedLacksOne", 10, 0, "base;"},
                                         CommandCase{"DerivedEntryWinsOverBase", 11, 0, "derived-shared;"},
                                         CommandCase{"ButtonClickMatchesItsCode", 12, BN_CLICKED, "base-clicked;"},
                                         CommandCase{"OtherCodeOfTheSameIdIsNotAClick", 12, BN_DOUBLECLICKED, ""},
                                         CommandCase{"FirstOfTwoEntriesWins", 13, 0, "first;"},
                                         CommandCase{"NotificationEntryMatchesItsCode", 14, EN_CHANGE, "edit-change;"},
                                         CommandCase{"NotificationEntryIgnoresOtherCodes", 14, EN_KILLFOCUS, ""},
                                         CommandCase{"InheritedHandlerInDerivedMap", 20, 0, "base;"},
                                         CommandCase{"UnknownIdIsNotHandled", 99, 0, ""}),
                         [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// Id 11 must run the base handler here although the derived map also has it. Id 13 exists only in
// the derived map, so it comes back unhandled and adds nothing to the log.
TEST(MessageMapLookup, TheBaseClassAloneDoesNotSeeTheDerivedEntries)
{
    BaseTarget target;
    EXPECT_TRUE(target.OnCmdMsg(11, 0));
    EXPECT_FALSE(target.OnCmdMsg(13, 0));
    EXPECT_EQ(target.calls, "base-shared;");
}

// ---- Typed adapters, on a bound window of the probe class

class AdapterProbe : public CWnd {
public:
    UINT flags = 0;
    // A point that no test case uses, so a handler that never ran can't pass, not even for the
    // case 0,0.
    CPoint point{-999, -999};
    // A marker that is neither null nor a real object. It lets a null stored by the handler be
    // told from a handler that did not run, and it is only compared, never dereferenced.
    CWnd* cursorWindow = reinterpret_cast<CWnd*>(1);
    UINT hitTest = 0;
    UINT mouseMessage = 0;
    // Set by the test before it sends the message; OnSetCursor returns it, and it must come back
    // as the result of SendMessageA.
    BOOL setCursorAnswer = FALSE;
    UINT command = 0;
    LPARAM commandPosition = 0;
    HCURSOR dragIcon = nullptr;
    CWnd* newCapture = reinterpret_cast<CWnd*>(1);
    int paints = 0;

    void OnMouseMove(UINT keyFlags, CPoint at)
    {
        flags = keyFlags;
        point = at;
    }
    BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message)
    {
        cursorWindow = wnd;
        hitTest = hit;
        mouseMessage = message;
        return setCursorAnswer;
    }
    void OnSysCommand(UINT id, LPARAM position)
    {
        command = id;
        commandPosition = position;
    }
    HCURSOR OnQueryDragIcon() { return dragIcon; }
    void OnCaptureChanged(CWnd* wnd) { newCapture = wnd; }
    void OnPaint()
    {
        // Constructing the paint object is what validates the window. A handler that only counted
        // would leave the update region pending.
        CPaintDC dc(this);
        ++paints;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

// These macros take no handler name, so they depend on the exact names of the methods above;
// renaming one there breaks its entry.
BEGIN_MESSAGE_MAP(AdapterProbe, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_SYSCOMMAND()
    ON_WM_QUERYDRAGICON()
    ON_WM_CAPTURECHANGED()
    ON_WM_PAINT()
END_MESSAGE_MAP()

class MessageAdapters : public testing::Test {
protected:
    void SetUp() override
    {
        m_window = CreateProbeWindow();
        ASSERT_TRUE(m_probe.SubclassWindow(m_window));
    }
    // The window goes first, while m_probe is still alive: the fixture's members are destroyed
    // only after TearDown.
    void TearDown() override { DestroyWindow(m_window); }

    HWND m_window = nullptr;
    AdapterProbe m_probe;
};

struct PointCase {
    int x;
    int y;
};

class MouseMoveAdapter : public MessageAdapters, public testing::WithParamInterface<PointCase> {};

TEST_P(MouseMoveAdapter, PassesTheKeyFlagsAndTheSignedPoint)
{
    const PointCase& c = GetParam();
    // MAKELPARAM keeps 16 bits of each coordinate, so the adapter must extend the sign again. The
    // point -5,40 is packed as 0x0028FFFB; read as unsigned, x would come out as 65531.
    LRESULT result = SendMessageA(m_window, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(c.x, c.y));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(m_probe.flags, static_cast<UINT>(MK_LBUTTON | MK_SHIFT));
    EXPECT_EQ(m_probe.point.x, c.x);
    EXPECT_EQ(m_probe.point.y, c.y);
}

// The last case holds the largest and the smallest value that 16 signed bits can carry.
INSTANTIATE_TEST_SUITE_P(Points, MouseMoveAdapter,
                         testing::Values(PointCase{0, 0}, PointCase{17, 250}, PointCase{-1, -1}, PointCase{-5, 40},
                                         PointCase{32767, -32768}));

TEST_F(MessageAdapters, SetCursorPassesTheBoundWindowHitTestAndMouseMessage)
{
    m_probe.setCursorAnswer = TRUE;
    // wParam carries a window handle, which the adapter must turn into the object bound to it. The
    // low word of lParam is the hit test and the high word the mouse message.
    LRESULT result =
        SendMessageA(m_window, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_window), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(m_probe.cursorWindow, &m_probe);
    EXPECT_EQ(m_probe.hitTest, static_cast<UINT>(HTCLIENT));
    EXPECT_EQ(m_probe.mouseMessage, static_cast<UINT>(WM_LBUTTONDOWN));
}

TEST_F(MessageAdapters, SetCursorPassesNullForAWindowWithoutObjectAndAnswersTheHandlersResult)
{
    // This window is never subclassed, so no object belongs to its handle and the handler must be
    // given null.
    HWND unbound = CreateProbeWindow();
    m_probe.setCursorAnswer = FALSE;
    LRESULT result =
        SendMessageA(m_window, WM_SETCURSOR, reinterpret_cast<WPARAM>(unbound), MAKELPARAM(HTCAPTION, WM_MOUSEMOVE));
    EXPECT_EQ(result, FALSE);
    EXPECT_EQ(m_probe.cursorWindow, nullptr);
    EXPECT_EQ(m_probe.hitTest, static_cast<UINT>(HTCAPTION));
    DestroyWindow(unbound);
}

TEST_F(MessageAdapters, SysCommandPassesTheCommandAndPositionUnchanged)
{
    LPARAM position = MAKELPARAM(-4, 300);
    // The value has low bits set on purpose to be compared whole: masked with 0xFFF0, as is usual
    // for system commands, 0x0013 would become 0x0010.
    EXPECT_EQ(SendMessageA(m_window, WM_SYSCOMMAND, 0x0013, position), 0);
    EXPECT_EQ(m_probe.command, 0x0013u);
    EXPECT_EQ(m_probe.commandPosition, position);
}

TEST_F(MessageAdapters, QueryDragIconAnswersTheHandlersCursor)
{
    m_probe.dragIcon = LoadCursor(nullptr, IDC_ARROW);
    EXPECT_EQ(SendMessageA(m_window, WM_QUERYDRAGICON, 0, 0), reinterpret_cast<LRESULT>(m_probe.dragIcon));
}

TEST_F(MessageAdapters, CaptureChangedPassesTheBoundObjectOfTheNewCaptureOrNull)
{
    SendMessageA(m_window, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(m_window));
    EXPECT_EQ(m_probe.newCapture, &m_probe);
    // Null comes second, so it has to replace the &m_probe stored by the first message.
    SendMessageA(m_window, WM_CAPTURECHANGED, 0, 0);
    EXPECT_EQ(m_probe.newCapture, nullptr);
}

TEST_F(MessageAdapters, PaintRunsTheHandlerWhichValidatesTheWindow)
{
    // The probe window is created as a hidden popup, and a hidden window gets no WM_PAINT.
    // SW_SHOWNA shows it without activating it.
    ShowWindow(m_window, SW_SHOWNA);
    InvalidateRect(m_window, nullptr, TRUE);
    // UpdateWindow sends WM_PAINT directly instead of waiting for the queue, so the count can be
    // checked at once.
    UpdateWindow(m_window);
    EXPECT_EQ(m_probe.paints, 1);
    RECT pending;
    EXPECT_FALSE(GetUpdateRect(m_window, &pending, FALSE));
}

} // namespace
