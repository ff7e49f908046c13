// The framework tests' main, application object, probe class and scripted dialog.
#include "TestSupport.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <new>

namespace {

// Outside a recorder a message box would wait for a user who is not there.
int WINAPI UnexpectedMessageBox(HWND, LPCSTR text, LPCSTR, UINT)
{
    // The failure is recorded and the call returns at once with IDOK, so the run goes on instead
    // of hanging. A null text is replaced before it reaches the stream.
    ADD_FAILURE() << "message box outside a test's recorder: " << (text ? text : "");
    return IDOK;
}

BOOL WINAPI UnexpectedHelp(HWND, LPCSTR, UINT, ULONG_PTR)
{
    ADD_FAILURE() << "help viewer asked outside a test's recorder";
    return FALSE;
}

// Kept apart from the tests' own messages, which use small offsets such as WM_APP + 20.
constexpr UINT kNextStep = WM_APP + 0x3F0;
// Each run of a scripted dialog tags its step messages, so that one left in the queue after its
// dialog has ended can never drive another dialog.
WPARAM g_lastRun = 0;

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Other messages are left out so that the log stays readable. Application messages end here
    // with kProbeAnswer, while WM_NCDESTROY is logged and still gets its default handling.
    if (message >= WM_APP || message == WM_NCDESTROY) {
        ProbeLog().push_back({hwnd, message, wParam, lParam});
        if (message >= WM_APP)
            return kProbeAnswer;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_COMMAND(CTestApp::kAppCommand, OnAppCommand)
END_MESSAGE_MAP()

CTestApp theApp;

std::vector<ProbeMessage>& ProbeLog()
{
    // Built on first use and shared by all callers. Nothing here empties it, so a test that reads
    // the last entry clears it first.
    static std::vector<ProbeMessage> log;
    return log;
}

void RegisterProbeClass()
{
    WNDCLASSA probe = {};
    probe.lpfnWndProc = &ProbeProc;
    probe.hInstance = GetModuleHandleA(nullptr);
    probe.lpszClassName = kProbeClass;
    probe.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&probe);
}

HWND CreateProbeWindow(HWND parent, int id, DWORD extraStyle)
{
    // Without a parent the window is a popup that stays hidden unless extraStyle makes it visible.
    DWORD style = (parent ? WS_CHILD | WS_VISIBLE : WS_POPUP) | extraStyle;
    return CreateWindowExA(0, kProbeClass, "probe", style, 10, 10, 120, 40, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

bool ProbeReceived(HWND hwnd, UINT message)
{
    for (const ProbeMessage& m : ProbeLog())
        if (m.hwnd == hwnd && m.message == message)
            return true;
    return false;
}

HWND CreateTopLevelWindow(const RECT& rect, HWND owner)
{
    // A RECT holds edges but the call wants sizes: left 10 and right 110 give a width of 100.
    return CreateWindowExA(0, kProbeClass, "owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, owner, nullptr, GetModuleHandleA(nullptr),
                           nullptr);
}

BEGIN_MESSAGE_MAP(ScriptedDialog, CDialog)
    {kNextStep, 0, 0, &ScriptedDialog::NextStepAdapter},
END_MESSAGE_MAP()

BOOL ScriptedDialog::OnInitDialog()
{
    openedWindow = GetSafeHwnd();
    BOOL focus = CDialog::OnInitDialog();
    // The new number must be set before the first step message is posted, because NextStepAdapter
    // drops messages whose number differs.
    m_run = ++g_lastRun;
    PostMessageA(GetSafeHwnd(), kNextStep, m_run, 0);
    // Thrown only after the first step is posted; thrown earlier, no step would run and nothing
    // would end the dialog.
    if (throwInInitDialog)
        throw std::bad_alloc();
    return focus;
}

void ScriptedDialog::DoDataExchange(CDataExchange* dx)
{
    exchangeDirections.push_back(dx->m_bSaveAndValidate);
    if (exchange)
        exchange(dx);
}

bool ScriptedDialog::NextStepAdapter(CCmdTarget& target, UINT, WPARAM run, LPARAM, LRESULT& result)
{
    auto& dialog = static_cast<ScriptedDialog&>(target);
    if (run == dialog.m_run)
        dialog.OnNextStep();
    // A message from an older run is also reported as handled, so it stops here without running a
    // step.
    result = 0;
    return true;
}

void ScriptedDialog::OnNextStep()
{
    if (static_cast<size_t>(stepsRun) < steps.size()) {
        steps[static_cast<size_t>(stepsRun++)](*this);
        // With two steps and waitAfterSteps false, a third message is posted after the last step,
        // and it ends the dialog with kLeftOpen. With waitAfterSteps true nothing follows the last
        // step, and the dialog stays until something else closes it.
        bool more = static_cast<size_t>(stepsRun) < steps.size() || !waitAfterSteps;
        // A step may have destroyed the window, so the handle is checked again before posting.
        if (GetSafeHwnd() && more)
            PostMessageA(GetSafeHwnd(), kNextStep, m_run, 0);
        return;
    }
    EndDialog(static_cast<int>(kLeftOpen));
}

int main(int argc, char** argv)
{
    // What the framework's entry point would do before InitInstance; this program has its own main.
    AfxInitFramework(GetModuleHandleA(nullptr));
    InitCommonControls();
    // Must come before the tests: creating a probe window, or a dialog with a probe control, fails
    // while the class is unknown.
    RegisterProbeClass();
    FrameworkCalls().messageBox = &UnexpectedMessageBox;
    FrameworkCalls().winHelp = &UnexpectedHelp;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
