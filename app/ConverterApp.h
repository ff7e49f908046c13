// CConverterApp: the application. Its start-up runs the converter dialog as the main window,
// and the program ends when the dialog closes. Quillet.exe holds the one instance.
#pragma once

#include "Framework.h"

class CConverterApp : public CWinApp {
public:
    // Runs the converter dialog; always FALSE, so the framework starts no loop of its own.
    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};
