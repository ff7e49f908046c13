// What the framework tests share: the test application object, the seam recorder, the probe
// window class, and a dialog run by a script.
#pragma once

#include <Framework.h>
#include <FrameworkSystem.h>

#include "FrameworkSeamRecorder.h"

#include <functional>
#include <string>
#include <vector>

// The tests' one application object. It maps ID_HELP to CWinApp::OnHelp as the program does, and
// one command of its own so that a test can see a dialog pass commands on to the application.
class CTestApp : public CWinApp {
public:
    static constexpr UINT kAppCommand = 0x8101;
    int m_appCommands = 0;
    void OnAppCommand() { ++m_appCommands; }

protected:
    DECLARE_MESSAGE_MAP()
};

extern CTestApp theApp;

// Sets the application's main window for one test and puts the previous one back.
class MainWindowScope {
public:
    explicit MainWindowScope(CWnd* main) : m_previous(theApp.m_pMainWnd) { theApp.m_pMainWnd = main; }
    ~MainWindowScope() { theApp.m_pMainWnd = m_previous; }
    MainWindowScope(const MainWindowScope&) = delete;
    MainWindowScope& operator=(const MainWindowScope&) = delete;

private:
    CWnd* m_previous;
};

// Messages of the probe window class: what its own procedure received, in order.
constexpr char kProbeClass[] = "QuilletTestProbe";
struct ProbeMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Only messages from WM_APP up and WM_NCDESTROY are recorded, so the system's own traffic does
// not crowd the log.
std::vector<ProbeMessage>& ProbeLog();
// The probe procedure answers every recorded WM_APP message with this value.
constexpr LRESULT kProbeAnswer = 0x5A5A;
void RegisterProbeClass();
// A window of the probe class; WS_POPUP when `parent` is NULL, else a child.
HWND CreateProbeWindow(HWND parent = nullptr, int id = 0, DWORD extraStyle = 0);
bool ProbeReceived(HWND hwnd, UINT message);

// A plain window bound to an object of its own, so that it goes with the object: the tests' owners
// and stand-ins.
class OwnedWindow : public CWnd {
public:
    explicit OwnedWindow(HWND hwnd) { SubclassWindow(hwnd); }
};
// A visible top-level window at `rect`, to be a dialog's owner or a main window.
HWND CreateTopLevelWindow(const RECT& rect, HWND owner = nullptr);

// A dialog that runs its steps inside its own modal loop, one per posted message, so that whatever
// a step posts is handled before the next step runs. After the last step a dialog still open ends
// with kLeftOpen, unless `waitAfterSteps` leaves its end to what the steps started.
class ScriptedDialog : public CDialog {
public:
    static constexpr INT_PTR kLeftOpen = 0x7E57;
    using Step = std::function<void(ScriptedDialog&)>;

    explicit ScriptedDialog(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

    std::vector<Step> steps;
    // The body of DoDataExchange; records each direction it is called with.
    std::function<void(CDataExchange*)> exchange;
    std::vector<BOOL> exchangeDirections;
    bool throwInInitDialog = false;
    bool waitAfterSteps = false;
    int stepsRun = 0;
    HWND openedWindow = nullptr; // the dialog window, kept after it has gone

    using CDialog::UpdateData;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    DECLARE_MESSAGE_MAP()

private:
    static bool NextStepAdapter(CCmdTarget& target, UINT, WPARAM run, LPARAM, LRESULT& result);
    void OnNextStep();
    WPARAM m_run = 0;
};
