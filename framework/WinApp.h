// CWinApp: the one application object, its start-up through the framework's entry point, help,
// and the framework's message box. The program derives its application class from CWinApp.
#pragma once

#include "Wnd.h"

class CWinApp : public CCmdTarget {
public:
    // `appName` NULL: the name is string 0xE000 if the resources have it, else the executable's
    // file name without its extension.
    explicit CWinApp(const char* appName = nullptr) noexcept;
    ~CWinApp() override;

    // The program's work; returning FALSE ends the process after ExitInstance.
    // The base switches the resources to a language library beside the executable, if one is there.
    virtual BOOL InitInstance();
    // End-of-application step; saves nothing. Returns the process's exit code.
    virtual int ExitInstance();

    // Records the settings key's company part; creates nothing.
    void SetRegistryKey(const char* company);
    // Asks the help viewer for context 0x20000 + the active dialog's template number;
    // "Failed to launch help." when it cannot be started.
    void OnHelp();

    HINSTANCE m_hInstance = nullptr;
    CString m_appName;
    CString m_helpFilePath;      // the executable's path with ".HLP" for its extension
    CString m_registryKey;
    CWnd* m_pMainWnd = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    friend int FrameworkEntry(HINSTANCE instance);
    // Module handles, application name, help file path; run by the entry point before InitInstance.
    void InitFramework(HINSTANCE instance);
};

CWinApp* AfxGetApp() noexcept;
CWnd* AfxGetMainWnd() noexcept;
// The module the program's resources come from: the executable or its language library.
HINSTANCE AfxGetResourceHandle() noexcept;

// A message box owned by the window then active (the main window's last active pop-up),
// captioned with the application name.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpContext = 0);

// The framework's entry: initialises the application object and runs it. Called by WinMain.
int FrameworkEntry(HINSTANCE instance);
