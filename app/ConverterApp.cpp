// CConverterApp: the start-up that runs the converter dialog as the program's main window.
#include "ConverterApp.h"

#include <commctrl.h>

#include "ConverterDialog.h"

BEGIN_MESSAGE_MAP(CConverterApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

BOOL CConverterApp::InitInstance()
{
    // The link labels' tooltips are common controls.
    InitCommonControls();
    CWinApp::InitInstance();
    // Names the settings key only; the program stores no setting, so the key is never created.
    SetRegistryKey("Local AppWizard-Generated Applications");

    CConverterDialog dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    return FALSE;
}
