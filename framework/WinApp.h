// CWinApp: the one application object, its start-up through the framework's entry point, help,
// and the framework's message box. The program derives its application class from CWinApp.
#pragma once

#include "Wnd.h"

// The framework's help command: F1 in a dialog sends it, and the application maps it to OnHelp.
#define ID_HELP 0xE146

class CWinApp : public CCmdTarget {
public:
    // `appName` NULL: the name is string 0xE000 if the resources have it, else the executable's
    // file name without its extension.
    explicit CWinApp(const char* appName = nullptr) noexcept;
    ~CWinApp() override;

    // The program's work. The program is dialog based, so there is no application message loop:
    // whatever InitInstance returns, the process ends after ExitInstance.
    // The base switches the resources to a language library beside the executable, if one is there.
    virtual BOOL InitInstance();
    // End-of-application step: saves nothing, frees the language library if one was taken.
    // Returns the process's exit code.
    virtual int ExitInstance();

    // Records the settings key's company part; creates nothing.
    void SetRegistryKey(const char* company);
    // Asks the help viewer for context 0x20000 + the active dialog's template number;
    // "Failed to launch help." when it cannot be started.
    void OnHelp();

    HINSTANCE m_hInstance = nullptr;
    CString m_appName;
    CString m_helpFilePath; // the executable's path with ".HLP" for its extension
    CString m_registryKey;
    CWnd* m_pMainWnd = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    friend void AfxInitFramework(HINSTANCE instance);
    // Module handles, application name, help file path; run by the entry point before InitInstance.
    void InitFramework(HINSTANCE instance);
};

CWinApp* AfxGetApp() noexcept;
CWnd* AfxGetMainWnd() noexcept;
// The module the program's resources come from: the executable or its language library.
HINSTANCE AfxGetResourceHandle() noexcept;
// Makes `resources` the module the program's resources come from.
void AfxSetResourceHandle(HINSTANCE resources) noexcept;

// A message box owned by the window then active (the main window's last active pop-up),
// captioned with the application name.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpContext = 0);

// The application object's framework set-up (module handles, name, help file path). The entry
// point runs it before InitInstance; a test program with a main of its own calls it itself.
void AfxInitFramework(HINSTANCE instance);

// The framework's entry: initialises the application object and runs it. Called by the framework's
// WinMain, which every WIN32 executable linking the framework receives.
int FrameworkEntry(HINSTANCE instance);
