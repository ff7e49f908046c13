// CDialog: a modal dialog made from a template of the resource module, run by the framework's own
// modal loop; and CDataExchange with DDX_Control, which binds template controls to member objects.
#pragma once

#include "Wnd.h"

class CDialog;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate) noexcept
        : m_pDlgWnd(dialog),
          m_bSaveAndValidate(saveAndValidate)
    {
    }
    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    // Set by DDX_Control when a control is missing; the exchange then stops binding.
    int m_failedId = 0;
};

// Binds control `id` of the dialog to `control`, once: a later exchange changes nothing.
// A missing control is reported in the framework's message box and ends the dialog with -1.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr) noexcept;

    // Runs the dialog: the owner is disabled while it is up, then enabled and activated again.
    // Returns the value given to EndDialog, or -1 when the dialog cannot be created or its loop
    // ends otherwise (a quit request, which is posted again, or a failed GetMessage).
    virtual INT_PTR DoModal();
    void EndDialog(int result);
    UINT GetTemplateId() const noexcept { return m_templateId; }

    // The dialog whose modal loop is running innermost, or NULL.
    static CDialog* ActiveModal() noexcept;

protected:
    // Binds the controls through DoDataExchange; TRUE gives the focus to the first tab stop.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* exchange);
    // Exchange in the saving direction, then end with IDOK.
    virtual void OnOK();
    // End with IDCANCEL.
    virtual void OnCancel();
    // The default painting.
    void OnPaint();

    BOOL UpdateData(BOOL saveAndValidate);
    // Commands the dialog's maps do not take go on to the application object.
    BOOL OnCmdMsg(UINT id, UINT code) override;

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND ModalOwner() const;
    // Binds the new dialog window, centres it when its template asks for that, runs OnInitDialog.
    BOOL InitDialogWindow(HWND hwnd);
    void RunModalLoop();
    // Offers `msg` to PreTranslateMessage of its window and of each parent up to the dialog.
    bool PreTranslateInDialog(MSG& msg);

    UINT m_templateId;
    CWnd* m_parent;
    HWND m_owner = nullptr;
    bool m_centre = false;        // the template leaves the placement to the framework
    bool m_continueModal = false; // cleared by EndDialog
    INT_PTR m_modalResult = -1;
};
