// CAboutBox: the About box that the converter dialog opens from its system menu. It names the
// program and its version and carries two link labels of its own, with the converter's targets.
#pragma once

#include "Framework.h"
#include "LinkLabel.h"

class CAboutBox : public CDialog {
public:
    // Owned by the main window, which the framework takes since no parent is given.
    CAboutBox();

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    CLinkLabel m_mailLink;
    CLinkLabel m_webLink;
};
