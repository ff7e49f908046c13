// CAboutBox: binding its two link labels and giving them their targets.
#include "AboutBox.h"

#include "LinkTargets.h"
#include "Resource.h"

CAboutBox::CAboutBox() : CDialog(IDD_ABOUTBOX)
{
}

void CAboutBox::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, IDC_MAIL_LINK, m_mailLink);
    DDX_Control(exchange, IDC_WEB_LINK, m_webLink);
}

BOOL CAboutBox::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The labels took their visible texts as targets when bound; the mail target adds the subject.
    m_mailLink.SetTarget(QUILLET_MAIL_TARGET);
    m_webLink.SetTarget(QUILLET_WEB_ADDRESS);
    // The focus goes to the first tab stop, OK.
    return TRUE;
}

// Everything, OK and Cancel included, is handled as any dialog handles it.
BEGIN_MESSAGE_MAP(CAboutBox, CDialog)
END_MESSAGE_MAP()
