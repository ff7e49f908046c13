// CConverterDialog: the program's main window. It turns the source box's text into a C++
// literal (optionally made fit for HTML), shows it, copies it to the clipboard and reports its
// length. Run modally by CConverterApp; its template is IDD_CONVERTER.
#pragma once

#include "Framework.h"
#include "LinkLabel.h"

class CConverterDialog : public CDialog {
public:
    explicit CConverterDialog(CWnd* parent = nullptr);

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

    // Message map and handlers
    // The About item opens the About box; every other system command is handled as usual.
    void OnSysCommand(UINT command, LPARAM position);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnConvertPlain();
    void OnConvertHtml();
    // Enter outside the boxes and buttons sends IDOK; taking it here keeps the window open.
    void OnOkCommand();
    void OnClearSource();
    DECLARE_MESSAGE_MAP()

private:
    // Appends the About item, behind a separator of its own, when its text is in the resources.
    void AddAboutItemToSystemMenu();
    // The body of both convert buttons; `html` adds the HTML escaping.
    void ConvertAndPublish(bool html);

    HICON m_appIcon; // shared with the system, never destroyed
    CEdit m_sourceEdit;
    CEdit m_resultEdit;
    CEdit m_totalEdit;
    CLinkLabel m_mailLink;
    CLinkLabel m_webLink;
    CButton m_percentCheck;
};
