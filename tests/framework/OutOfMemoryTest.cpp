// Out of memory: a handler's std::bad_alloc is stopped by the framework, reported in its message
// box, and the window goes on working.
#include "TestResources.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// The numbers lie in the WM_APP range because the probe window's procedure logs messages from
// there on, which shows whether Default() passed one through.
constexpr UINT kThrow = WM_APP + 20;
constexpr UINT kWork = WM_APP + 21;
constexpr UINT kThrowInside = WM_APP + 22;

class Thrower : public CWnd {
public:
    int worked = 0;
    // Starts at -1 so that the 0 answered for the failed inner message is seen as a real answer.
    LRESULT innerResult = -1;

    void OnThrow() { throw std::bad_alloc(); }
    void OnWork()
    {
        ++worked;
        Default();
    }
    // The inner message fails; this handler goes on and passes its own message on.
    void OnThrowInside()
    {
        // The exception must end at the inner message. If it unwound through this handler,
        // innerResult would stay -1 and Default() would not run.
        innerResult = SendMessage(kThrow);
        Default();
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Thrower, CWnd)
    {kThrow, 0, 0, &msgmap::Void<&Thrower::OnThrow>}, {kWork, 0, 0, &msgmap::Void<&Thrower::OnWork>},
        {kThrowInside, 0, 0, &msgmap::Void<&Thrower::OnThrowInside>},
END_MESSAGE_MAP()

constexpr UINT kReportStyle = MB_ICONEXCLAMATION | MB_SYSTEMMODAL | MB_OK;

class OutOfMemory : public testing::Test {
protected:
    void SetUp() override
    {
        // The log is shared by the whole program, so entries of earlier tests must go before
        // back() is read.
        ProbeLog().clear();
        ASSERT_TRUE(m_thrower.SubclassWindow(CreateProbeWindow()));
    }
    void TearDown() override { DestroyWindow(m_thrower.GetSafeHwnd()); }
    void ExpectOneReport() const
    {
        // An assertion rather than an expectation, since the lines below index the first box.
        ASSERT_EQ(m_seam.boxes.size(), 1u);
        EXPECT_EQ(m_seam.boxes[0].text, "Out of memory.");
        EXPECT_EQ(m_seam.boxes[0].type, kReportStyle);
        EXPECT_EQ(m_seam.boxes[0].caption, std::string(theApp.m_appName));
    }

    SeamRecorder m_seam;
    Thrower m_thrower;
};

TEST_F(OutOfMemory, AThrowingHandlerIsReportedAndTheMessageAnswersZero)
{
    EXPECT_EQ(SendMessageA(m_thrower.GetSafeHwnd(), kThrow, 0, 0), 0);
    ExpectOneReport();
}

TEST_F(OutOfMemory, TheWindowGoesOnWorkingAfterTheReport)
{
    SendMessageA(m_thrower.GetSafeHwnd(), kThrow, 0, 0);
    SendMessageA(m_thrower.GetSafeHwnd(), kWork, 7, 8);
    EXPECT_EQ(m_thrower.worked, 1);
    ASSERT_FALSE(ProbeLog().empty());
    EXPECT_EQ(ProbeLog().back().message, kWork);
    // The parameters must arrive as sent, which shows that the earlier failure left nothing behind
    // in the current message.
    EXPECT_EQ(ProbeLog().back().lParam, 8);
}

TEST_F(OutOfMemory, AFailureInANestedMessageLeavesTheOuterHandlerItsOwnMessage)
{
    SendMessageA(m_thrower.GetSafeHwnd(), kThrowInside, 3, 4);
    EXPECT_EQ(m_thrower.innerResult, 0);
    ExpectOneReport();
    ASSERT_FALSE(ProbeLog().empty());
    // Default() must pass on the outer message again. Had the nested one stayed current after the
    // exception, kThrow would be logged here in place of kThrowInside.
    EXPECT_EQ(ProbeLog().back().message, kThrowInside);
    EXPECT_EQ(ProbeLog().back().wParam, 3u);
}

TEST_F(OutOfMemory, AThrowingOnInitDialogIsReportedAndTheDialogRunsOn)
{
    ScriptedDialog dialog(IDD_CLASSIC);
    dialog.throwInInitDialog = true;
    // OnInitDialog posts the message for this step before it throws, so the step still runs and
    // ends the dialog with IDOK.
    dialog.steps = {[](ScriptedDialog& d) { d.EndDialog(IDOK); }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ExpectOneReport();
}

class ThrowingPreTranslator : public CWnd {
public:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message == kThrow)
            throw std::bad_alloc();
        return FALSE;
    }
};

TEST_F(OutOfMemory, AThrowingPreTranslateMessageIsReportedAndTheLoopGoesOn)
{
    ThrowingPreTranslator control;
    ScriptedDialog dialog(IDD_PROBE);
    dialog.exchange = [&](CDataExchange* dx) { DDX_Control(dx, IDC_PROBE, control); };
    bool wentOn = false;
    // The message is posted, not sent, because PreTranslateMessage sees only what the loop takes
    // from the queue. The next step is posted after this one returns and so lies behind kThrow:
    // wentOn proves that the loop survived.
    dialog.steps = {[&](ScriptedDialog&) { PostMessageA(control.GetSafeHwnd(), kThrow, 0, 0); },
                    [&](ScriptedDialog&) { wentOn = true; }};
    EXPECT_EQ(dialog.DoModal(), ScriptedDialog::kLeftOpen);
    EXPECT_TRUE(wentOn);
    ExpectOneReport();
}

} // namespace
