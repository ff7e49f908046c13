// Reflection: a child's WM_COMMAND notification and its WM_CTLCOLOR* request go to the child's
// own map first, and only to the parent's when the child does not take them.
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The child windows all share this id, so only the sender's handle in lParam can tell them apart.
constexpr int kChildId = 201;

class ReflectingChild : public CWnd {
public:
    int clicks = 0;
    HBRUSH brush = nullptr; // NULL declines the colour request
    // 0xFFFF is none of the CTLCOLOR_ kinds, so it stays in place as long as the child has not
    // been asked.
    UINT controlType = 0xFFFF;

    void OnClicked() { ++clicks; }
    HBRUSH CtlColor(CDC*, UINT type)
    {
        // The kind is recorded even when the brush is null, that is, when the child is asked but
        // declines.
        controlType = type;
        return brush;
    }

protected:
    DECLARE_MESSAGE_MAP()
};

// STN_CLICKED and BN_CLICKED are both 0, so one notification fits this entry and the parent's
// ON_BN_CLICKED alike. Only the routing decides who gets it.
BEGIN_MESSAGE_MAP(ReflectingChild, CWnd)
    ON_CONTROL_REFLECT(STN_CLICKED, OnClicked)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class ReflectionParent : public CWnd {
public:
    int clicks = 0;
    HBRUSH brush = nullptr;

    void OnChildClicked() { ++clicks; }
    HBRUSH ParentCtlColor(CDC*, UINT) { return brush; }

protected:
    DECLARE_MESSAGE_MAP()
};

// The parent answers static and edit requests but has no entry for WM_CTLCOLORBTN, so in the
// button case the expected brush can come only from the child.
BEGIN_MESSAGE_MAP(ReflectionParent, CWnd)
    ON_BN_CLICKED(kChildId, OnChildClicked){WM_CTLCOLORSTATIC, 0, 0,
                                            &msgmap::CtlColor<&ReflectionParent::ParentCtlColor>},
        {WM_CTLCOLOREDIT, 0, 0, &msgmap::CtlColor<&ReflectionParent::ParentCtlColor>},
END_MESSAGE_MAP()

// Who sends the notification to the parent.
enum class Sender {
    ReflectingChild,      // a child whose object has the entry
    PlainChild,           // a child whose object has no entries
    UnboundChild,         // a child without an object
    ReflectingGrandchild, // bound like the first, but one level further down
    ReflectingStranger,   // bound like the first, but a top-level window of its own
};

class Reflection : public testing::Test {
protected:
    void SetUp() override
    {
        // The windows are built from the top down, since each child needs its parent's handle:
        // first the parent, then its children, then the grandchild below m_child.
        ASSERT_TRUE(m_parent.SubclassWindow(CreateProbeWindow()));
        m_parent.brush = CreateSolidBrush(RGB(1, 2, 3));
        // A brush different from the parent's, shared by the reflecting objects. The handle that
        // comes back therefore tells whether the parent or a reflecting object answered.
        m_child.brush = CreateSolidBrush(RGB(4, 5, 6));
        m_stranger.brush = m_child.brush;
        m_grandchild.brush = m_child.brush;
        ASSERT_TRUE(m_child.SubclassWindow(CreateProbeWindow(m_parent.GetSafeHwnd(), kChildId)));
        ASSERT_TRUE(m_plain.SubclassWindow(CreateProbeWindow(m_parent.GetSafeHwnd(), kChildId)));
        m_unbound = CreateProbeWindow(m_parent.GetSafeHwnd(), kChildId);
        ASSERT_TRUE(m_grandchild.SubclassWindow(CreateProbeWindow(m_child.GetSafeHwnd(), kChildId)));
        ASSERT_TRUE(m_stranger.SubclassWindow(CreateProbeWindow()));
    }
    void TearDown() override
    {
        // The stranger is a top-level window of its own and needs its own call; destroying the
        // parent takes the children and the grandchild with it.
        DestroyWindow(m_stranger.GetSafeHwnd());
        DestroyWindow(m_parent.GetSafeHwnd());
        DeleteObject(m_parent.brush);
        DeleteObject(m_child.brush);
    }

    HWND SenderWindow(Sender sender) const
    {
        switch (sender) {
        case Sender::ReflectingChild:
            return m_child.GetSafeHwnd();
        case Sender::PlainChild:
            return m_plain.GetSafeHwnd();
        case Sender::UnboundChild:
            return m_unbound;
        case Sender::ReflectingGrandchild:
            return m_grandchild.GetSafeHwnd();
        case Sender::ReflectingStranger:
            return m_stranger.GetSafeHwnd();
        }
        // Each enumerator returns inside the switch, so this is reached only with a value outside
        // the enumeration.
        return nullptr;
    }
    // The sum over the reflecting objects exposes a click that lands on the wrong one.
    int ReflectedClicks() const { return m_child.clicks + m_grandchild.clicks + m_stranger.clicks; }

    ReflectionParent m_parent;
    ReflectingChild m_child;
    CWnd m_plain;
    HWND m_unbound = nullptr;
    ReflectingChild m_grandchild;
    ReflectingChild m_stranger;
};

struct CommandCase {
    const char* name;
    Sender sender;
    UINT code;
    bool childTakesIt;
    bool parentTakesIt;
};

class ReflectedCommand : public Reflection, public testing::WithParamInterface<CommandCase> {};

TEST_P(ReflectedCommand, GoesToTheSendingChildFirstAndToTheParentOnlyWhenTheChildDoesNotTakeIt)
{
    const CommandCase& c = GetParam();
    // The notification is sent straight to the parent, as a control would do it: id in the low
    // word, code in the high word, the sender's handle in lParam.
    SendMessageA(m_parent.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kChildId, c.code),
                 reinterpret_cast<LPARAM>(SenderWindow(c.sender)));
    EXPECT_EQ(m_child.clicks, c.childTakesIt ? 1 : 0);
    // Together with the check above this means that the grandchild and the stranger stayed at 0
    // clicks, whichever window was the sender.
    EXPECT_EQ(ReflectedClicks(), c.childTakesIt ? 1 : 0);
    EXPECT_EQ(m_parent.clicks, c.parentTakesIt ? 1 : 0);
}

// In the last case STN_DBLCLK is 1, while both maps have entries for code 0 only, so neither count
// moves. In the grandchild and stranger cases the sender's object does have a matching entry, but
// its window is not a direct child of the parent, so the parent takes the click.
INSTANTIATE_TEST_SUITE_P(
    Senders, ReflectedCommand,
    testing::Values(CommandCase{"ChildWithEntry", Sender::ReflectingChild, STN_CLICKED, true, false},
                    CommandCase{"ChildWithoutEntry", Sender::PlainChild, STN_CLICKED, false, true},
                    CommandCase{"ChildWithoutObject", Sender::UnboundChild, STN_CLICKED, false, true},
                    CommandCase{"GrandchildIsNotReflected", Sender::ReflectingGrandchild, STN_CLICKED, false, true},
                    CommandCase{"NonChildIsNotReflected", Sender::ReflectingStranger, STN_CLICKED, false, true},
                    CommandCase{"OtherCodeMatchesNeither", Sender::ReflectingChild, STN_DBLCLK, false, false}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(Reflection, AMenuCommandWithoutSenderGoesToTheParent)
{
    // A zero lParam means that no control sent the command. Its code 0 equals BN_CLICKED, so the
    // parent's ON_BN_CLICKED entry matches it.
    SendMessageA(m_parent.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kChildId, 0), 0);
    EXPECT_EQ(m_parent.clicks, 1);
    EXPECT_EQ(ReflectedClicks(), 0);
}

struct ColourCase {
    const char* name;
    Sender sender;
    UINT message;
    bool childDeclines;
    bool childAnswers;
};

class ReflectedCtlColor : public Reflection, public testing::WithParamInterface<ColourCase> {};

TEST_P(ReflectedCtlColor, AnswersWithTheChildsBrushOrElseTheParents)
{
    const ColourCase& c = GetParam();
    // This must come before the message is sent. The child's handler still runs, but its null
    // brush hands the request on to the parent.
    if (c.childDeclines)
        m_child.brush = nullptr;
    // wParam of a colour request is a device context. It is held during the send and given back
    // before the checks.
    HDC dc = GetDC(m_parent.GetSafeHwnd());
    LRESULT answer = SendMessageA(m_parent.GetSafeHwnd(), c.message, reinterpret_cast<WPARAM>(dc),
                                  reinterpret_cast<LPARAM>(SenderWindow(c.sender)));
    ReleaseDC(m_parent.GetSafeHwnd(), dc);
    HBRUSH expected = c.childAnswers ? m_child.brush : m_parent.brush;
    EXPECT_EQ(reinterpret_cast<HBRUSH>(answer), expected);
    // The messages and the kinds are numbered in the same order, so a subtraction gives the kind:
    // 0x0138 for WM_CTLCOLORSTATIC less 0x0132 for WM_CTLCOLORMSGBOX is 6, which is
    // CTLCOLOR_STATIC.
    if (c.childAnswers) {
        // The kind of the request: CTLCOLOR_STATIC for WM_CTLCOLORSTATIC, CTLCOLOR_EDIT for WM_CTLCOLOREDIT.
        EXPECT_EQ(m_child.controlType, c.message - WM_CTLCOLORMSGBOX);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Senders, ReflectedCtlColor,
    testing::Values(ColourCase{"ChildBrush", Sender::ReflectingChild, WM_CTLCOLORSTATIC, false, true},
                    ColourCase{"ChildBrushForAnEditRequest", Sender::ReflectingChild, WM_CTLCOLOREDIT, false, true},
                    ColourCase{"ChildBrushForAButtonRequest", Sender::ReflectingChild, WM_CTLCOLORBTN, false, true},
                    ColourCase{"NullBrushFallsToTheParent", Sender::ReflectingChild, WM_CTLCOLORSTATIC, true, false},
                    ColourCase{"ChildWithoutEntry", Sender::PlainChild, WM_CTLCOLORSTATIC, false, false},
                    ColourCase{"ChildWithoutObject", Sender::UnboundChild, WM_CTLCOLORSTATIC, false, false},
                    ColourCase{"NonChildIsNotReflected", Sender::ReflectingStranger, WM_CTLCOLORSTATIC, false, false}),
    [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

// Reflected entries answer only what the parent reflects: the same messages sent to the child
// itself, and a message of the application range that once stood for a reflected kind, go on to
// the child's own procedure.
TEST_F(Reflection, MessagesSentToTheChildItselfReachNoReflectedEntry)
{
    HWND child = m_child.GetSafeHwnd();
    // The child is both the receiver and the named sender, so the id, code and handle are those of
    // a reflected click; only the missing step through the parent differs.
    SendMessageA(child, WM_COMMAND, MAKEWPARAM(kChildId, STN_CLICKED), reinterpret_cast<LPARAM>(child));
    HDC dc = GetDC(child);
    SendMessageA(child, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(child));
    ReleaseDC(child, dc);
    // 0xBC00 + 0x0111 gives 0xBD11, which lies in the WM_APP range, so the probe procedure logs
    // the message if it gets that far.
    constexpr UINT kApplicationRangeMessage = 0xBC00 + WM_COMMAND;
    SendMessageA(child, kApplicationRangeMessage, MAKEWPARAM(kChildId, STN_CLICKED), reinterpret_cast<LPARAM>(child));

    EXPECT_EQ(m_child.clicks, 0);
    EXPECT_EQ(m_child.controlType, 0xFFFFu);
    // An unchanged click count alone could also mean that the message was lost; the log entry
    // shows that it went through the map to the window's own procedure.
    EXPECT_TRUE(ProbeReceived(child, kApplicationRangeMessage));
}

TEST(ReflectionOfARealControl, AClickOnANotifyingStaticReachesTheStaticsMapNotTheParents)
{
    ReflectionParent parent;
    ASSERT_TRUE(parent.SubclassWindow(CreateProbeWindow()));
    // Without SS_NOTIFY a static control sends its parent no click notifications.
    HWND label =
        CreateWindowExA(0, "STATIC", "link", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 0, 50, 20, parent.GetSafeHwnd(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChildId)), GetModuleHandleA(nullptr), nullptr);
    ReflectingChild child;
    ASSERT_TRUE(child.SubclassWindow(label));

    // The press and the release together must count as exactly one click.
    SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));

    EXPECT_EQ(child.clicks, 1);
    EXPECT_EQ(parent.clicks, 0);
    // The label is destroyed along with its parent, while both local objects still exist.
    DestroyWindow(parent.GetSafeHwnd());
}

} // namespace
