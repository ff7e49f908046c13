// CDialog: the modal loop and its end, the owner, placement, pre-translation and F1, the standard
// commands, nested dialogs, and control binding with DDX_Control.
#include "TestResources.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Each test gets a new fixture object and with it a new recorder, so the help requests and message
// boxes counted later come from that test alone.
class CDialogTest : public testing::Test {
protected:
    SeamRecorder m_seam;
};

// Records its pre-translation calls in a log shared with the dialog; consumes one message kind.
class PreTranslateProbe : public CWnd {
public:
    // Not owned. It must be set before a message of the logged range arrives, because
    // PreTranslateMessage writes through it.
    std::vector<std::string>* log = nullptr;
    // The default 0 lies outside the logged range, so a probe left as it is claims none of the
    // messages it logs.
    UINT consumed = 0;
    // Counts runs of the subclassing hook; a control bound a second time would show 2 here.
    int hookRuns = 0;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        // Only messages from WM_APP + 0x100 up to, but not including, WM_APP + 0x200 are logged.
        // Paint, timer or mouse traffic, whose timing varies, therefore cannot disturb the
        // expected sequence.
        if (msg->message >= WM_APP + 0x100 && msg->message < WM_APP + 0x200)
            log->push_back("control");
        return msg->message == consumed;
    }

protected:
    void PreSubclassWindow() override { ++hookRuns; }
};

// Logs the same message range from the dialog's side. It returns FALSE in every case, so a message
// that gets this far still goes on to be dispatched.
class PreTranslatingDialog : public ScriptedDialog {
public:
    using ScriptedDialog::ScriptedDialog;
    std::vector<std::string> log;

    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (msg->message >= WM_APP + 0x100 && msg->message < WM_APP + 0x200)
            log.push_back("dialog");
        return FALSE;
    }
};

// ---- The loop and its end

struct EndCase {
    // Passed to EndDialog and expected back unchanged from DoModal.
    int result;
};

class CDialogEnd : public CDialogTest, public testing::WithParamInterface<EndCase> {};

TEST_P(CDialogEnd, DoModalReturnsTheValueGivenToEndDialog)
{
    ScriptedDialog dialog(IDD_PROBE);
    // The lambda captures nothing and can still read the parameter, because GetParam is a static
    // member.
    dialog.steps = {[](ScriptedDialog& d) { d.EndDialog(GetParam().result); }};
    EXPECT_EQ(dialog.DoModal(), GetParam().result);
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    // The wrapper has already dropped its handle, so the copy kept in openedWindow is what shows
    // that the window itself is gone.
    EXPECT_FALSE(IsWindow(dialog.openedWindow));
}

// Zero shows that an empty result still ends the loop, and -7 that a negative one keeps its sign.
INSTANTIATE_TEST_SUITE_P(Values, CDialogEnd, testing::Values(EndCase{0}, EndCase{IDOK}, EndCase{42}, EndCase{-7}));

TEST_F(CDialogTest, EndDialogInsideTheLastStepEndsTheLoopAtOnce)
{
    ScriptedDialog dialog(IDD_CLASSIC);
    bool secondRan = false;
    // The second step is queued behind the one that ends the dialog; if the loop took one more
    // turn, secondRan would become true.
    dialog.steps = {[](ScriptedDialog& d) { d.EndDialog(3); }, [&](ScriptedDialog&) { secondRan = true; }};
    EXPECT_EQ(dialog.DoModal(), 3);
    EXPECT_FALSE(secondRan);
}

TEST_F(CDialogTest, ATemplateWithoutWsVisibleIsShownOnceCreated)
{
    ScriptedDialog dialog(IDD_PROBE);
    bool visible = false;
    // Visibility has to be sampled inside a step, since the window no longer exists once DoModal
    // returns.
    dialog.steps = {[&](ScriptedDialog& d) { visible = IsWindowVisible(d.GetSafeHwnd()) != FALSE; }};
    dialog.DoModal();
    EXPECT_TRUE(visible);
}

TEST_F(CDialogTest, AMissingTemplateGivesMinusOneAndLeavesTheOwnerEnabled)
{
    OwnedWindow owner(CreateTopLevelWindow({100, 100, 400, 300}));
    ScriptedDialog dialog(IDD_MISSING, &owner);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(IsWindowEnabled(owner.GetSafeHwnd()));
    // No exchange ran, so the failure came before any control could be filled. The owner must be
    // usable again and no dialog may remain registered as active.
    EXPECT_EQ(dialog.exchangeDirections.size(), 0u);
    EXPECT_EQ(CDialog::ActiveModal(), nullptr);
}

// A quit request is taken only when no other message waits, so these scripts stop after posting it.
TEST_F(CDialogTest, QuitEndsTheLoopWithMinusOneAndIsPostedAgain)
{
    ScriptedDialog dialog(IDD_PROBE);
    dialog.steps = {[](ScriptedDialog&) { PostQuitMessage(7); }};
    dialog.waitAfterSteps = true;
    EXPECT_EQ(dialog.DoModal(), -1);
    MSG quit;
    // Removing the message proves that the loop posted the quit request again with its exit code
    // 7, and also keeps it from ending the loop of a later test.
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 7u);
}

TEST_F(CDialogTest, QuitInANestedDialogEndsBothLoops)
{
    ScriptedDialog outer(IDD_PROBE);
    INT_PTR innerResult = 0;
    // The request travels outwards: the inner loop takes quit 9, returns -1 and posts it again;
    // the outer loop takes that one, returns -1 and posts it once more for the check at the end.
    outer.steps = {[&](ScriptedDialog& o) {
        ScriptedDialog inner(IDD_CLASSIC, &o);
        inner.steps = {[](ScriptedDialog&) { PostQuitMessage(9); }};
        inner.waitAfterSteps = true;
        innerResult = inner.DoModal();
    }};
    outer.waitAfterSteps = true;
    EXPECT_EQ(outer.DoModal(), -1);
    EXPECT_EQ(innerResult, -1);
    MSG quit;
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 9u);
}

// ---- The owner

TEST_F(CDialogTest, TheOwnerIsDisabledWhileTheDialogIsUpThenEnabledAndActivated)
{
    OwnedWindow owner(CreateTopLevelWindow({100, 100, 500, 400}));
    ScriptedDialog dialog(IDD_PROBE, &owner);
    // Both variables start at the opposite of what is expected, so a step that never runs makes
    // the test fail.
    bool enabledDuring = true;
    HWND ownerDuring = nullptr;
    dialog.steps = {[&](ScriptedDialog& d) {
        enabledDuring = IsWindowEnabled(owner.GetSafeHwnd()) != FALSE;
        ownerDuring = GetWindow(d.GetSafeHwnd(), GW_OWNER);
    }};
    dialog.DoModal();
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(ownerDuring, owner.GetSafeHwnd());
    EXPECT_TRUE(IsWindowEnabled(owner.GetSafeHwnd()));
    // Enabling the owner is not enough: it must also become the active window, or activation could
    // pass to some other window when the dialog closes.
    EXPECT_EQ(GetActiveWindow(), owner.GetSafeHwnd());
}

TEST_F(CDialogTest, WithoutParentTheOwnerIsTheMainWindow)
{
    OwnedWindow main(CreateTopLevelWindow({100, 100, 500, 400}));
    // Makes this window the one AfxGetMainWnd returns; a dialog built without a parent falls back
    // to it.
    MainWindowScope scope(&main);
    ScriptedDialog dialog(IDD_CLASSIC);
    HWND ownerDuring = nullptr;
    dialog.steps = {[&](ScriptedDialog& d) { ownerDuring = GetWindow(d.GetSafeHwnd(), GW_OWNER); }};
    dialog.DoModal();
    EXPECT_EQ(ownerDuring, main.GetSafeHwnd());
}

TEST_F(CDialogTest, TheMainWindowItselfHasNoOwner)
{
    ScriptedDialog dialog(IDD_CLASSIC);
    MainWindowScope scope(&dialog);
    // The value 1 is only a marker. Null is the expected answer here, so starting from null would
    // hide a step that never ran.
    HWND ownerDuring = reinterpret_cast<HWND>(1);
    dialog.steps = {[&](ScriptedDialog& d) { ownerDuring = GetWindow(d.GetSafeHwnd(), GW_OWNER); }};
    dialog.DoModal();
    EXPECT_EQ(ownerDuring, nullptr);
}

TEST_F(CDialogTest, TheMainWindowPointerEndsWithItsWindow)
{
    ScriptedDialog dialog(IDD_CLASSIC);
    MainWindowScope scope(&dialog);
    CWnd* mainDuring = nullptr;
    dialog.steps = {[&](ScriptedDialog&) { mainDuring = AfxGetMainWnd(); }};
    dialog.DoModal();
    EXPECT_EQ(mainDuring, &dialog);
    // The scope object is still alive at this point, so the pointer was cleared by the end of the
    // window and not by the scope.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST_F(CDialogTest, AChildWindowAsParentMakesItsTopLevelWindowTheOwner)
{
    OwnedWindow top(CreateTopLevelWindow({100, 100, 500, 400}));
    CWnd child;
    // A child window cannot own another window, so the dialog has to climb from it to the
    // top-level window before it is created.
    ASSERT_TRUE(child.SubclassWindow(CreateProbeWindow(top.GetSafeHwnd())));
    ScriptedDialog dialog(IDD_CLASSIC, &child);
    HWND ownerDuring = nullptr;
    dialog.steps = {[&](ScriptedDialog& d) { ownerDuring = GetWindow(d.GetSafeHwnd(), GW_OWNER); }};
    dialog.DoModal();
    EXPECT_EQ(ownerDuring, top.GetSafeHwnd());
}

// ---- Placement

RECT WorkAreaOf(HWND hwnd)
{
    MONITORINFO monitor = {};
    // The size must be filled in before the call, or GetMonitorInfoA fails and the work area stays
    // all zero.
    monitor.cbSize = sizeof monitor;
    // The nearest-monitor flag yields a monitor even for a window that lies on none; some callers
    // pass a null handle.
    GetMonitorInfoA(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

// Integer division drops a half: edges 100 and 305 give 405 / 2 = 202. Centres of two rectangles
// can therefore differ by one although the placement is right, which is why the checks allow a
// distance of 1.
int CentreX(const RECT& r)
{
    return (r.left + r.right) / 2;
}
int CentreY(const RECT& r)
{
    return (r.top + r.bottom) / 2;
}

struct CentringCase {
    const char* name;
    UINT templateId;
};

// Runs the centring tests on both template formats, as each stores its position and size in a
// different layout.
class CDialogCentring : public CDialogTest, public testing::WithParamInterface<CentringCase> {};

TEST_P(CDialogCentring, ATemplateAtTheOriginIsCentredOverItsOwner)
{
    OwnedWindow owner(CreateTopLevelWindow({150, 120, 850, 720}));
    ScriptedDialog dialog(GetParam().templateId, &owner);
    RECT box = {};
    dialog.steps = {[&](ScriptedDialog& d) { GetWindowRect(d.GetSafeHwnd(), &box); }};
    dialog.DoModal();
    // The owner's rectangle is read back from the window, so the comparison holds even if the
    // system adjusted the requested bounds.
    RECT around;
    GetWindowRect(owner.GetSafeHwnd(), &around);
    EXPECT_LE(std::abs(CentreX(box) - CentreX(around)), 1);
    EXPECT_LE(std::abs(CentreY(box) - CentreY(around)), 1);
}

TEST_P(CDialogCentring, ATemplateAtTheOriginWithoutOwnerIsCentredInTheWorkArea)
{
    ScriptedDialog dialog(GetParam().templateId);
    RECT box = {};
    RECT work = {};
    dialog.steps = {[&](ScriptedDialog& d) {
        GetWindowRect(d.GetSafeHwnd(), &box);
        // The work area is taken from the monitor on which the dialog really opened, and only
        // while its window exists.
        work = WorkAreaOf(d.GetSafeHwnd());
    }};
    dialog.DoModal();
    EXPECT_LE(std::abs(CentreX(box) - CentreX(work)), 1);
    EXPECT_LE(std::abs(CentreY(box) - CentreY(work)), 1);
}

// The last argument turns the case name into the test's suffix, so names must be unique and
// contain no spaces.
INSTANTIATE_TEST_SUITE_P(Layouts, CDialogCentring,
                         testing::Values(CentringCase{"Extended", IDD_PROBE}, CentringCase{"Classic", IDD_CLASSIC}),
                         [](const testing::TestParamInfo<CentringCase>& info) { return std::string(info.param.name); });

TEST_F(CDialogTest, ADialogCentredOverAnOwnerAtTheEdgeIsMovedInsideTheWorkArea)
{
    RECT work = WorkAreaOf(nullptr);
    // The owner straddles the lower right corner. With a work area ending at 1920 it spans 1860 to
    // 1960, centre 1910, so a dialog 300 wide would reach 2060 if merely centred. It has to be
    // pushed back inside.
    OwnedWindow owner(CreateTopLevelWindow({work.right - 60, work.bottom - 40, work.right + 40, work.bottom + 20}));
    ScriptedDialog dialog(IDD_PROBE, &owner);
    RECT box = {};
    dialog.steps = {[&](ScriptedDialog& d) { GetWindowRect(d.GetSafeHwnd(), &box); }};
    dialog.DoModal();
    EXPECT_LE(box.right, work.right);
    EXPECT_LE(box.bottom, work.bottom);
    EXPECT_GE(box.left, work.left);
    EXPECT_GE(box.top, work.top);
}

// Handles nothing itself. TRUE for WM_INITDIALOG lets the system set the default focus; FALSE for
// the rest leaves them to the standard dialog handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// Where the system itself puts a dialog of template `id` without owner.
RECT SystemPlacement(UINT id)
{
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(id), RT_DIALOG);
    auto* bytes = static_cast<LPCDLGTEMPLATEA>(LockResource(LoadResource(nullptr, found)));
    // Creates the same template modelessly and without the framework, so the rectangle read next
    // is purely the system's choice. The window must then be destroyed here, because no loop or
    // wrapper will do it.
    HWND plain = CreateDialogIndirectParamA(GetModuleHandleA(nullptr), bytes, nullptr, &PlainDialogProc, 0);
    RECT box = {};
    GetWindowRect(plain, &box);
    DestroyWindow(plain);
    return box;
}

TEST_F(CDialogTest, ATemplateWithAPositionOfItsOwnStaysWhereTheSystemPutsIt)
{
    // Measured before the framework's dialog opens, so the two windows are never up together.
    RECT expected = SystemPlacement(IDD_PLACED);
    ScriptedDialog dialog(IDD_PLACED);
    RECT box = {};
    dialog.steps = {[&](ScriptedDialog& d) { GetWindowRect(d.GetSafeHwnd(), &box); }};
    dialog.DoModal();
    EXPECT_EQ(box.left, expected.left);
    EXPECT_EQ(box.top, expected.top);
    // and not where the framework would have centred it
    RECT work = WorkAreaOf(nullptr);
    // Uses the same tolerance of 1 as the centring tests. Without this check, a template whose own
    // position happened to be the centre would prove nothing.
    EXPECT_GT(std::abs(CentreX(box) - CentreX(work)), 1);
}

// ---- Pre-translation and F1

class CDialogPreTranslate : public CDialogTest {
protected:
    // Both values fall in the range that the probes log, so a missing log entry means the message
    // was not offered, not that it was filtered out.
    static constexpr UINT kOffered = WM_APP + 0x101;
    static constexpr UINT kConsumed = WM_APP + 0x102;

    void SetUp() override
    {
        // The probe windows' message log is shared between tests, so entries left by earlier ones
        // have to go first.
        ProbeLog().clear();
        // Control and dialog write into one vector, so its order shows who was asked first.
        m_control.log = &m_dialog.log;
        m_control.consumed = kConsumed;
        // The control is bound when the dialog runs its exchange at opening; until then m_control
        // has no window, and the tests fetch its handle inside a step.
        m_dialog.exchange = [this](CDataExchange* dx) { DDX_Control(dx, IDC_PROBE, m_control); };
    }

    // Must stay declared before m_control: members are destroyed in reverse, so the log lives as
    // long as the control that points to it.
    PreTranslatingDialog m_dialog{IDD_PROBE};
    PreTranslateProbe m_control;
};

TEST_F(CDialogPreTranslate, AMessageForAControlIsOfferedToTheControlThenToTheDialogThenDispatched)
{
    HWND control = nullptr;
    m_dialog.steps = {[&](ScriptedDialog&) {
                          control = m_control.GetSafeHwnd();
                          // Posted, not sent: a sent message goes straight to the window
                          // procedure, whereas a posted one is fetched by the modal loop and so
                          // passes pre-translation. The empty second step keeps the loop turning
                          // so that it can be fetched.
                          PostMessageA(control, kOffered, 0, 0);
                      },
                      [&](ScriptedDialog&) {}};
    m_dialog.DoModal();
    EXPECT_EQ(m_dialog.log, (std::vector<std::string>{"control", "dialog"}));
    EXPECT_TRUE(ProbeReceived(control, kOffered));
}

TEST_F(CDialogPreTranslate, AMessageTheControlConsumesReachesNeitherTheDialogNorTheControlsProcedure)
{
    HWND control = nullptr;
    m_dialog.steps = {[&](ScriptedDialog&) {
                          control = m_control.GetSafeHwnd();
                          PostMessageA(control, kConsumed, 0, 0);
                      },
                      [&](ScriptedDialog&) {}};
    m_dialog.DoModal();
    // The control returns TRUE for this message, which stops it twice over: the dialog is not
    // asked, and the loop does not dispatch it to the window procedure.
    EXPECT_EQ(m_dialog.log, (std::vector<std::string>{"control"}));
    EXPECT_FALSE(ProbeReceived(control, kConsumed));
}

TEST_F(CDialogPreTranslate, AMessageForAWindowOutsideTheDialogIsNotOffered)
{
    PreTranslateProbe outside;
    std::vector<std::string> outsideLog;
    outside.log = &outsideLog;
    // This window is not a child of the dialog but belongs to the same thread, so the modal loop
    // fetches its messages too. It must dispatch them without offering them to anyone.
    ASSERT_TRUE(outside.SubclassWindow(CreateProbeWindow()));
    m_dialog.steps = {[&](ScriptedDialog&) { PostMessageA(outside.GetSafeHwnd(), kOffered, 0, 0); },
                      [&](ScriptedDialog&) {}};
    m_dialog.DoModal();
    EXPECT_TRUE(outsideLog.empty());
    EXPECT_TRUE(m_dialog.log.empty());
    EXPECT_TRUE(ProbeReceived(outside.GetSafeHwnd(), kOffered));
}

struct HelpKeyCase {
    const char* name;
    int modifier; // virtual key held down with F1, 0 for none
    bool asksForHelp;
};

// Checks that F1 asks for help on its own and is left alone while Shift, Ctrl or Alt is held.
class CDialogHelpKey : public CDialogTest, public testing::WithParamInterface<HelpKeyCase> {};

TEST_P(CDialogHelpKey, F1AloneSendsIdHelpToTheApplication)
{
    const HelpKeyCase& c = GetParam();
    ScriptedDialog dialog(IDD_PROBE);
    BYTE saved[256];
    // The key table belongs to the thread and outlives the dialog, so it is saved here and put
    // back afterwards; otherwise a held modifier would leak into later tests.
    GetKeyboardState(saved);
    dialog.steps = {[&](ScriptedDialog& d) {
                        if (c.modifier) {
                            BYTE held[256];
                            std::copy(saved, saved + 256, held);
                            // The high bit of an entry marks that key as down. The other entries
                            // keep their saved values.
                            held[c.modifier] = 0x80;
                            SetKeyboardState(held);
                        }
                        PostMessageA(d.GetSafeHwnd(), WM_KEYDOWN, VK_F1, 0x003B0001);
                    },
                    [&](ScriptedDialog&) { SetKeyboardState(saved); }};
    dialog.DoModal();
    // Restores the table even if the dialog ended before its second step could do so.
    SetKeyboardState(saved);
    // Asserted, not merely expected, because the next check reads the first element.
    ASSERT_EQ(m_seam.helps.size(), c.asksForHelp ? 1u : 0u);
    if (c.asksForHelp) {
        // The help data is the template id added to a fixed base, so the application can tell
        // which dialog asked.
        EXPECT_EQ(m_seam.helps[0].data, 0x20000u + IDD_PROBE);
    }
}

INSTANTIATE_TEST_SUITE_P(Modifiers, CDialogHelpKey,
                         testing::Values(HelpKeyCase{"Alone", 0, true}, HelpKeyCase{"WithShift", VK_SHIFT, false},
                                         HelpKeyCase{"WithCtrl", VK_CONTROL, false},
                                         HelpKeyCase{"WithAlt", VK_MENU, false}),
                         [](const testing::TestParamInfo<HelpKeyCase>& info) { return std::string(info.param.name); });

// ---- Commands

struct StandardCommandCase {
    const char* name;
    UINT command;
    INT_PTR result;
    std::vector<BOOL> exchanges; // directions of the data exchanges, the first at opening
};

class CDialogStandardCommand : public CDialogTest, public testing::WithParamInterface<StandardCommandCase> {};

TEST_P(CDialogStandardCommand, EndsTheDialogWithItsResult)
{
    const StandardCommandCase& c = GetParam();
    ScriptedDialog dialog(IDD_PROBE);
    dialog.steps = {[&](ScriptedDialog& d) {
        // Imitates a click on the button: id in the low word, notification in the high word,
        // button handle as the other parameter.
        SendMessageA(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(c.command, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(d.GetSafeHwnd(), static_cast<int>(c.command))));
    }};
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(dialog.exchangeDirections, c.exchanges);
}

// FALSE carries data to the controls and TRUE reads it back. OK therefore shows the opening
// exchange followed by a saving one, while Cancel shows the opening one alone and the user's input
// is not read.
INSTANTIATE_TEST_SUITE_P(Commands, CDialogStandardCommand,
                         testing::Values(StandardCommandCase{"OkExchangesThenEnds", IDOK, IDOK, {FALSE, TRUE}},
                                         StandardCommandCase{"CancelEnds", IDCANCEL, IDCANCEL, {FALSE}}),
                         [](const testing::TestParamInfo<StandardCommandCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CDialogTest, EscapeEndsTheDialogWithCancel)
{
    ScriptedDialog dialog(IDD_PROBE);
    // Only the key press is posted, and no command; the loop itself has to turn Escape into
    // IDCANCEL.
    dialog.steps = {[](ScriptedDialog& d) { PostMessageA(d.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0x00010001); },
                    [](ScriptedDialog&) {}};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(CDialogTest, ACommandTheDialogDoesNotTakeGoesOnToTheApplication)
{
    ScriptedDialog dialog(IDD_PROBE);
    // The application object is shared by all tests, so the check is on an increase of one and not
    // on an absolute count.
    int before = theApp.m_appCommands;
    dialog.steps = {[](ScriptedDialog& d) { SendMessageA(d.GetSafeHwnd(), WM_COMMAND, CTestApp::kAppCommand, 0); }};
    dialog.DoModal();
    EXPECT_EQ(theApp.m_appCommands, before + 1);
}

// ---- Nesting

TEST_F(CDialogTest, ANestedDialogRunsInsideTheOuterLoopAndHandsBackTheActiveDialog)
{
    ScriptedDialog outer(IDD_PROBE);
    CDialog* activeInInner = nullptr;
    bool outerEnabledInInner = true;
    CDialog* activeAfterInner = nullptr;
    bool outerEnabledAfterInner = false;
    outer.steps = {[&](ScriptedDialog& o) {
        ScriptedDialog inner(IDD_CLASSIC, &o);
        inner.steps = {[&](ScriptedDialog& i) {
            activeInInner = CDialog::ActiveModal();
            // While the inner dialog runs, the outer one is its owner and has to be disabled; the
            // flag is sampled again once the inner DoModal has returned.
            outerEnabledInInner = IsWindowEnabled(o.GetSafeHwnd()) != FALSE;
            i.EndDialog(5);
        }};
        INT_PTR innerResult = inner.DoModal();
        activeAfterInner = CDialog::ActiveModal();
        outerEnabledAfterInner = IsWindowEnabled(o.GetSafeHwnd()) != FALSE;
        // The inner result 5 becomes 6 here, so the outer return value shows that the inner loop
        // finished first and handed over its result.
        o.EndDialog(static_cast<int>(innerResult) + 1);
    }};
    EXPECT_EQ(CDialog::ActiveModal(), nullptr);
    EXPECT_EQ(outer.DoModal(), 6);
    EXPECT_FALSE(outerEnabledInInner);
    EXPECT_TRUE(outerEnabledAfterInner);
    // Closing the inner dialog must restore the previous active dialog, not clear the record; it
    // becomes null only when the outer one ends.
    EXPECT_EQ(activeAfterInner, &outer);
    // The inner dialog no longer exists, so its pointer is only compared: it must be neither null
    // nor the outer dialog.
    EXPECT_NE(activeInInner, nullptr);
    EXPECT_NE(activeInInner, &outer);
    EXPECT_EQ(CDialog::ActiveModal(), nullptr);
}

// ---- Control binding

class DdxControl : public CDialogTest {
protected:
    // These wrappers belong to the fixture and outlive the dialog local to each test, so their
    // state can still be checked after DoModal.
    PreTranslateProbe m_probe;
    CStatic m_label;
    CEdit m_box;
    CButton m_option;
};

TEST_F(DdxControl, BindsEachControlOnceAtOpeningAndALaterExchangeChangesNothing)
{
    std::vector<std::string> log;
    m_probe.log = &log;
    ScriptedDialog dialog(IDD_PROBE);
    dialog.exchange = [&](CDataExchange* dx) {
        DDX_Control(dx, IDC_PROBE, m_probe);
        DDX_Control(dx, IDC_LABEL, m_label);
        DDX_Control(dx, IDC_BOX, m_box);
        DDX_Control(dx, IDC_OPTION, m_option);
    };
    bool boundAtOpening = false;
    bool unchangedAfterSecondExchange = false;
    dialog.steps = {[&](ScriptedDialog& d) {
        boundAtOpening = m_probe.GetSafeHwnd() == GetDlgItem(d.GetSafeHwnd(), IDC_PROBE) &&
                         CWnd::FromHandle(GetDlgItem(d.GetSafeHwnd(), IDC_LABEL)) == &m_label &&
                         CWnd::FromHandle(GetDlgItem(d.GetSafeHwnd(), IDC_BOX)) == &m_box &&
                         CWnd::FromHandle(GetDlgItem(d.GetSafeHwnd(), IDC_OPTION)) == &m_option;
        HWND before = m_probe.GetSafeHwnd();
        // Runs the whole exchange lambda a second time. Controls that are already bound must be
        // skipped, which the unchanged handle and a hook count of still 1 confirm.
        EXPECT_TRUE(d.UpdateData(FALSE));
        unchangedAfterSecondExchange = m_probe.GetSafeHwnd() == before && m_probe.hookRuns == 1;
        d.EndDialog(IDOK);
    }};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(boundAtOpening);
    EXPECT_TRUE(unchangedAfterSecondExchange);
    EXPECT_EQ(m_probe.hookRuns, 1);
    // Binding reports its failures in a message box, so an empty list means that every control was
    // found.
    EXPECT_TRUE(m_seam.boxes.empty());
    // The controls went with the dialog window.
    EXPECT_EQ(m_label.GetSafeHwnd(), nullptr);
}

TEST_F(DdxControl, AMissingControlIsReportedAndEndsTheDialogWithMinusOne)
{
    ScriptedDialog dialog(IDD_PROBE);
    dialog.exchange = [&](CDataExchange* dx) {
        // The missing control comes first on purpose: m_box exists in the template, so it stays
        // unbound only if the failure cuts the exchange short.
        DDX_Control(dx, IDC_NOT_THERE, m_label);
        DDX_Control(dx, IDC_BOX, m_box);
    };
    dialog.steps = {[](ScriptedDialog&) {}};

    // The failure happens in the opening exchange, when the window already exists. So DoModal has
    // to destroy that window, run no step and return the same -1 as for a missing template.
    EXPECT_EQ(dialog.DoModal(), -1);

    EXPECT_EQ(dialog.stepsRun, 0);
    EXPECT_FALSE(IsWindow(dialog.openedWindow));
    ASSERT_EQ(m_seam.boxes.size(), 1u);
    EXPECT_NE(m_seam.boxes[0].text.find("1199"), std::string::npos) << m_seam.boxes[0].text;
    EXPECT_EQ(m_seam.boxes[0].caption, std::string(theApp.m_appName));
    // The exchange stops at the failure.
    EXPECT_EQ(m_box.GetSafeHwnd(), nullptr);
}

} // namespace
