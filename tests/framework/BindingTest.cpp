// Binding an object to a window: the property, SubclassWindow and its hook, Default(), the end of
// the binding at WM_NCDESTROY, and the destructor.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <new>

namespace {

constexpr UINT kSentFromHook = WM_APP + 1;
constexpr UINT kPassedOn = WM_APP + 2;
constexpr UINT kNested = WM_APP + 3;
constexpr UINT kUnmapped = WM_APP + 9;

// Handles three messages of the probe class: one it keeps, one it passes on, and one whose handler
// first sends another message to its own window and then passes its own message on.
class BindingProbe : public CWnd {
public:
    int hookRuns = 0;
    int mapReceived = 0;

protected:
    void PreSubclassWindow() override
    {
        ++hookRuns;
        SendMessage(kSentFromHook, 11, 12);
        CWnd::PreSubclassWindow();
    }
    void OnKept() { ++mapReceived; }
    void OnPassedOn() { Default(); }
    void OnNested()
    {
        SendMessage(kPassedOn, 21, 22);
        Default();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BindingProbe, CWnd)
    {kSentFromHook, 0, 0, &msgmap::Void<&BindingProbe::OnKept>},
        {kPassedOn, 0, 0, &msgmap::Void<&BindingProbe::OnPassedOn>},
        {kNested, 0, 0, &msgmap::Void<&BindingProbe::OnNested>},
END_MESSAGE_MAP()

class CWndBinding : public testing::Test {
protected:
    void SetUp() override
    {
        ProbeLog().clear();
        m_window = CreateProbeWindow();
        ASSERT_NE(m_window, nullptr);
    }
    void TearDown() override
    {
        if (IsWindow(m_window))
            DestroyWindow(m_window);
    }
    std::vector<ProbeMessage> LogOf(UINT message) const
    {
        std::vector<ProbeMessage> found;
        for (const ProbeMessage& m : ProbeLog())
            if (m.hwnd == m_window && m.message == message)
                found.push_back(m);
        return found;
    }

    HWND m_window = nullptr;
};

TEST_F(CWndBinding, FromHandleFindsTheObjectThroughTheWindowProperty)
{
    BindingProbe probe;
    ASSERT_TRUE(probe.SubclassWindow(m_window));
    EXPECT_EQ(probe.GetSafeHwnd(), m_window);
    EXPECT_EQ(CWnd::FromHandle(m_window), &probe);
    EXPECT_EQ(GetPropA(m_window, "Quillet.CWnd"), static_cast<HANDLE>(static_cast<CWnd*>(&probe)));
}

TEST_F(CWndBinding, FromHandleGivesNullForAWindowWithoutObjectAndForNull)
{
    EXPECT_EQ(CWnd::FromHandle(m_window), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}

TEST_F(CWndBinding, PreSubclassWindowRunsWhileMessagesStillGoToTheControlsOwnProcedure)
{
    BindingProbe probe;
    ASSERT_TRUE(probe.SubclassWindow(m_window));

    EXPECT_EQ(probe.hookRuns, 1);
    ASSERT_EQ(LogOf(kSentFromHook).size(), 1u);
    EXPECT_EQ(LogOf(kSentFromHook)[0].wParam, 11u);
    EXPECT_EQ(probe.mapReceived, 0);

    // Once bound, the same message is the map's.
    EXPECT_EQ(SendMessageA(m_window, kSentFromHook, 0, 0), 0);
    EXPECT_EQ(probe.mapReceived, 1);
    EXPECT_EQ(LogOf(kSentFromHook).size(), 1u);
}

TEST_F(CWndBinding, DefaultPassesTheMessageBeingHandledToThePreviousProcedure)
{
    BindingProbe probe;
    ASSERT_TRUE(probe.SubclassWindow(m_window));

    SendMessageA(m_window, kPassedOn, 5, 6);
    ASSERT_EQ(LogOf(kPassedOn).size(), 1u);
    EXPECT_EQ(LogOf(kPassedOn)[0].wParam, 5u);
    EXPECT_EQ(LogOf(kPassedOn)[0].lParam, 6);
}

TEST_F(CWndBinding, DefaultAfterANestedMessagePassesOnTheOuterMessage)
{
    BindingProbe probe;
    ASSERT_TRUE(probe.SubclassWindow(m_window));

    SendMessageA(m_window, kNested, 31, 32);
    std::vector<ProbeMessage> order;
    for (const ProbeMessage& m : ProbeLog())
        if (m.hwnd == m_window && m.message >= kPassedOn)
            order.push_back(m);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].message, kPassedOn);
    EXPECT_EQ(order[0].wParam, 21u);
    EXPECT_EQ(order[1].message, kNested);
    EXPECT_EQ(order[1].wParam, 31u);
    EXPECT_EQ(order[1].lParam, 32);
}

TEST_F(CWndBinding, AMessageWithoutEntryReachesTheControlsOwnProcedureWithItsAnswer)
{
    BindingProbe probe;
    ASSERT_TRUE(probe.SubclassWindow(m_window));

    EXPECT_EQ(SendMessageA(m_window, kUnmapped, 1, 2), kProbeAnswer);
    ASSERT_EQ(LogOf(kUnmapped).size(), 1u);
    EXPECT_EQ(LogOf(kUnmapped)[0].lParam, 2);
}

TEST_F(CWndBinding, SubclassWindowRefusesASecondBindingEitherWay)
{
    BindingProbe first;
    ASSERT_TRUE(first.SubclassWindow(m_window));

    BindingProbe second;
    EXPECT_FALSE(second.SubclassWindow(m_window));
    EXPECT_EQ(second.GetSafeHwnd(), nullptr);
    EXPECT_EQ(second.hookRuns, 0);

    HWND other = CreateProbeWindow();
    EXPECT_FALSE(first.SubclassWindow(other));
    EXPECT_EQ(CWnd::FromHandle(other), nullptr);
    DestroyWindow(other);

    EXPECT_FALSE(second.SubclassWindow(nullptr));
    EXPECT_EQ(CWnd::FromHandle(m_window), &first);
}

TEST_F(CWndBinding, TheBindingEndsAtNcDestroyAfterTheControlHasSeenIt)
{
    BindingProbe probe;
    ASSERT_TRUE(probe.SubclassWindow(m_window));

    DestroyWindow(m_window);
    EXPECT_EQ(probe.GetSafeHwnd(), nullptr);
    EXPECT_EQ(LogOf(WM_NCDESTROY).size(), 1u);

    // The object can be bound again, to a new window.
    HWND next = CreateProbeWindow();
    EXPECT_TRUE(probe.SubclassWindow(next));
    EXPECT_EQ(CWnd::FromHandle(next), &probe);
    DestroyWindow(next);
}

TEST_F(CWndBinding, TheDestructorDestroysABoundWindow)
{
    {
        BindingProbe probe;
        ASSERT_TRUE(probe.SubclassWindow(m_window));
    }
    EXPECT_FALSE(IsWindow(m_window));
    EXPECT_EQ(LogOf(WM_NCDESTROY).size(), 1u);
}

TEST_F(CWndBinding, AWindowHeldWithoutBindingIsNotTheHoldersToDestroy)
{
    {
        CWnd holder;
        ASSERT_TRUE(holder.Attach(m_window));
        EXPECT_EQ(holder.GetSafeHwnd(), m_window);
        EXPECT_EQ(CWnd::FromHandle(m_window), nullptr) << "holding is not binding";
    }
    EXPECT_TRUE(IsWindow(m_window));
}

TEST_F(CWndBinding, DetachLetsGoOfABoundWindowWithoutDestroyingIt)
{
    {
        BindingProbe probe;
        ASSERT_TRUE(probe.SubclassWindow(m_window));
        EXPECT_EQ(probe.Detach(), m_window);
        EXPECT_EQ(probe.GetSafeHwnd(), nullptr);
    }
    EXPECT_TRUE(IsWindow(m_window));
    EXPECT_EQ(CWnd::FromHandle(m_window), nullptr);
    // The window has its own procedure back: a message reaches it directly.
    EXPECT_EQ(SendMessageA(m_window, kUnmapped, 0, 0), kProbeAnswer);
}

// The set-up of a binding may run out of memory; what it leaves must be no binding at all.
class ThrowingSetUp : public CWnd {
protected:
    void PreSubclassWindow() override { throw std::bad_alloc(); }
};

TEST_F(CWndBinding, ASetUpThatThrowsLeavesNothingBound)
{
    ThrowingSetUp failing;
    EXPECT_THROW(failing.SubclassWindow(m_window), std::bad_alloc);
    EXPECT_EQ(failing.GetSafeHwnd(), nullptr);
    EXPECT_EQ(CWnd::FromHandle(m_window), nullptr);

    // The window is free to be bound by another object, and the failed one to bind another window.
    BindingProbe probe;
    EXPECT_TRUE(probe.SubclassWindow(m_window));
    EXPECT_EQ(CWnd::FromHandle(m_window), &probe);
}

} // namespace
