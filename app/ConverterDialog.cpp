// CConverterDialog: binding, the system menu's About item, the conversion and its publication, painting.
#include "ConverterDialog.h"

#include "AboutBox.h"
#include "quillet/CppLiteral.h"
#include "IconPlacement.h"
#include "LinkTargets.h"
#include "Resource.h"

CConverterDialog::CConverterDialog(CWnd* parent) : CDialog(IDD_CONVERTER, parent)
{
    m_appIcon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_QUILLET));
}

void CConverterDialog::DoDataExchange(CDataExchange* exchange)
{
    DDX_Control(exchange, IDC_SOURCE, m_sourceEdit);
    DDX_Control(exchange, IDC_RESULT, m_resultEdit);
    DDX_Control(exchange, IDC_TOTAL, m_totalEdit);
    DDX_Control(exchange, IDC_MAIL_LINK, m_mailLink);
    DDX_Control(exchange, IDC_WEB_LINK, m_webLink);
    DDX_Control(exchange, IDC_PERCENT, m_percentCheck);
}

BOOL CConverterDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    AddAboutItemToSystemMenu();
    // Typing and pasting are never cut short of memory; the box's default limit would drop the
    // rest of a long paste without a word.
    m_sourceEdit.SetLimitText(0);

    // The small icon is the standard-size image too; the system scales it down.
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_appIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_appIcon));

    m_mailLink.SetTarget(QUILLET_MAIL_TARGET);
    m_webLink.SetTarget(QUILLET_WEB_ADDRESS);

    // The focus goes to the first tab stop, Quit.
    return TRUE;
}

BEGIN_MESSAGE_MAP(CConverterDialog, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_CONVERT_PLAIN, OnConvertPlain)
    ON_BN_CLICKED(IDC_CONVERT_HTML, OnConvertHtml)
    ON_COMMAND(IDOK, OnOkCommand)
    ON_BN_CLICKED(IDC_CLEAR, OnClearSource)
END_MESSAGE_MAP()

void CConverterDialog::AddAboutItemToSystemMenu()
{
    HMENU systemMenu = GetSystemMenu(FALSE);
    if (!systemMenu)
        return;
    CString aboutItem;
    aboutItem.LoadString(IDS_ABOUTBOX);
    if (aboutItem.IsEmpty())
        return;
    CMenu menu(systemMenu);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutItem);
}

void CConverterDialog::OnSysCommand(UINT command, LPARAM)
{
    // The low four bits of a system command are the system's own; the About item is 0x0010.
    if ((command & 0xFFF0) != IDM_ABOUTBOX) {
        Default();
        return;
    }
    CAboutBox about;
    about.DoModal();
}

void CConverterDialog::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }

    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    CRect client;
    GetClientRect(&client);
    const int x = CentredIconOrigin(client.Width(), GetSystemMetrics(SM_CXICON));
    const int y = CentredIconOrigin(client.Height(), GetSystemMetrics(SM_CYICON));
    dc.DrawIcon(x, y, m_appIcon);
}

HCURSOR CConverterDialog::OnQueryDragIcon()
{
    return m_appIcon;
}

void CConverterDialog::OnConvertPlain()
{
    ConvertAndPublish(false);
}

void CConverterDialog::OnConvertHtml()
{
    ConvertAndPublish(true);
}

void CConverterDialog::OnOkCommand()
{
}

void CConverterDialog::OnClearSource()
{
    // Deleting the selection is an edit of the box itself, so its undo brings the text back.
    m_sourceEdit.SetSel(0, -1);
    m_sourceEdit.Clear();
}

void CConverterDialog::ConvertAndPublish(bool html)
{
    CString text;
    m_sourceEdit.GetWindowText(text);
    // Until the count is known the total says 0; it still does if the conversion runs out of memory.
    m_totalEdit.SetWindowText("0");
    const bool doublePercent = m_percentCheck.GetCheck() == BST_CHECKED;

    text = CString(quillet::MakeCppLiteral(text.Bytes(), doublePercent, AnsiLeadBytes()));
    if (html)
        text = CString(quillet::EscapeForHtml(text.Bytes(), AnsiLeadBytes()));

    m_resultEdit.SetWindowText(text);
    // The result box copies its own text, so the clipboard gets exactly what is shown. A clipboard
    // held by another program keeps its contents, and the count then does not claim the copy.
    m_resultEdit.SetSel(0, -1);
    m_resultEdit.Copy();
    m_resultEdit.SetSel(-1, 0);

    CString count;
    if (ClipboardHoldsText(GetSafeHwnd(), text.Bytes()))
        count.Format("%d characters shown and copied!", text.GetLength());
    else
        count.Format("%d characters shown; not copied: the clipboard is in use.", text.GetLength());
    m_totalEdit.SetWindowText(count);
}
