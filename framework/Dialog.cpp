// CDialog: creation from the resource template, the framework's modal loop, placement, and the
// control binding of DDX_Control.
#include "Dialog.h"

#include <cstring>
#include <new>

#include "FrameworkInternal.h"
#include "WinApp.h"

namespace {

// The innermost dialog whose modal loop is running; each DoModal restores the one it interrupted.
CDialog* g_activeModal = nullptr;

// What the framework reads from a template's header, classic or extended layout.
struct TemplateHeader {
    DWORD style = 0;
    short x = 0;
    short y = 0;
};

bool ReadTemplateHeader(const BYTE* bytes, DWORD size, TemplateHeader& header)
{
    if (size < 4)
        return false;
    WORD version = 0;
    WORD signature = 0;
    std::memcpy(&version, bytes, sizeof version);
    std::memcpy(&signature, bytes + 2, sizeof signature);
    bool extended = version == 1 && signature == 0xFFFF;
    // Extended: version, signature, help id, extended style, style, item count, x, y.
    // Classic: style, extended style, item count, x, y.
    size_t styleAt = extended ? 12 : 0;
    size_t xAt = extended ? 18 : 10;
    if (size < xAt + 2 * sizeof(short))
        return false;
    std::memcpy(&header.style, bytes + styleAt, sizeof header.style);
    std::memcpy(&header.x, bytes + xAt, sizeof header.x);
    std::memcpy(&header.y, bytes + xAt + sizeof header.x, sizeof header.y);
    return true;
}

// A template at 0,0 that asks the system for no placement of its own is placed by the framework.
bool FrameworkPlaces(const TemplateHeader& header)
{
    return header.x == 0 && header.y == 0 && !(header.style & (DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE));
}

// Centres `dialog` over its owner, or in the work area when the owner cannot be seen, then moves
// it inside the work area; a box larger than the work area keeps its top-left corner visible.
void CentreInWorkArea(HWND dialog, HWND owner)
{
    bool overOwner = owner && IsWindowVisible(owner) && !IsIconic(owner);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromWindow(overOwner ? owner : dialog, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    const RECT& work = monitor.rcWork;
    RECT around = work;
    if (overOwner)
        GetWindowRect(owner, &around);

    RECT box;
    GetWindowRect(dialog, &box);
    int width = box.right - box.left;
    int height = box.bottom - box.top;
    int x = around.left + (around.right - around.left - width) / 2;
    int y = around.top + (around.bottom - around.top - height) / 2;
    if (x + width > work.right)
        x = work.right - width;
    if (x < work.left)
        x = work.left;
    if (y + height > work.bottom)
        y = work.bottom - height;
    if (y < work.top)
        y = work.top;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// F1 on its own asks for help; with Shift, Ctrl or Alt it is left to the dialog.
bool IsHelpKey(const MSG& msg)
{
    return msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && GetKeyState(VK_SHIFT) >= 0 &&
           GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0;
}

} // namespace

void DDX_Control(CDataExchange* exchange, int id, CWnd& control)
{
    if (exchange->m_failedId || control.GetSafeHwnd())
        return;
    CDialog* dialog = exchange->m_pDlgWnd;
    HWND item = dialog->GetDlgItem(id);
    if (item && control.SubclassWindow(item))
        return;

    exchange->m_failedId = id;
    CString text;
    text.Format("Control %d of dialog %u cannot be bound.", id, dialog->GetTemplateId());
    AfxMessageBox(text, MB_ICONSTOP | MB_OK);
    dialog->EndDialog(-1);
}

CDialog::CDialog(UINT templateId, CWnd* parent) noexcept : m_templateId(templateId), m_parent(parent)
{
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog* CDialog::ActiveModal() noexcept
{
    return g_activeModal;
}

HWND CDialog::ModalOwner() const
{
    HWND owner = m_parent ? m_parent->GetSafeHwnd() : nullptr;
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        if (main && main != this)
            owner = main->GetSafeHwnd();
    }
    return owner && IsWindow(owner) ? GetAncestor(owner, GA_ROOT) : nullptr;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(m_templateId), RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const BYTE* bytes = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
    TemplateHeader header;
    if (!bytes || !ReadTemplateHeader(bytes, SizeofResource(module, found), header))
        return -1;

    m_centre = FrameworkPlaces(header);
    m_owner = ModalOwner();
    bool disabledOwner = m_owner && IsWindowEnabled(m_owner);
    if (disabledOwner)
        EnableWindow(m_owner, FALSE);

    m_modalResult = -1;
    m_continueModal = true;
    CDialog* interrupted = g_activeModal;
    g_activeModal = this;

    HWND hwnd = CreateDialogIndirectParamA(module, reinterpret_cast<LPCDLGTEMPLATEA>(bytes), m_owner,
                                           &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    if (hwnd && m_continueModal) {
        if (!(GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE))
            ShowWindow(hwnd, SW_SHOWNORMAL);
        RunModalLoop();
    }

    // The owner takes the activation back while the dialog still exists, so it does not go to
    // some other program's window.
    if (disabledOwner)
        EnableWindow(m_owner, TRUE);
    if (m_owner)
        SetActiveWindow(m_owner);
    if (hwnd && IsWindow(hwnd))
        DestroyWindow(hwnd);

    g_activeModal = interrupted;
    return hwnd ? m_modalResult : -1;
}

void CDialog::EndDialog(int result)
{
    m_modalResult = result;
    m_continueModal = false;
    // Wakes the loop when the end is asked for outside a message the loop dispatched.
    if (GetSafeHwnd())
        PostMessageA(GetSafeHwnd(), WM_NULL, 0, 0);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    // Everything after WM_INITDIALOG reaches the dialog through its map and the dialog class's own
    // procedure; a repeated WM_INITDIALOG for a bound window carries no object.
    if (message != WM_INITDIALOG || CWnd::FromHandle(hwnd))
        return FALSE;
    CDialog* dialog = reinterpret_cast<CDialog*>(lParam);
    try {
        return dialog->InitDialogWindow(hwnd);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return FALSE;
    }
}

BOOL CDialog::InitDialogWindow(HWND hwnd)
{
    if (!SubclassWindow(hwnd)) {
        EndDialog(-1);
        return FALSE;
    }
    if (m_centre)
        CentreInWorkArea(hwnd, m_owner);
    return OnInitDialog();
}

void CDialog::RunModalLoop()
{
    MSG msg;
    while (m_continueModal && GetSafeHwnd()) {
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == -1) {
            m_modalResult = -1;
            return;
        }
        if (!got) {
            // The quit request belongs to whoever runs the loop outside this dialog.
            PostQuitMessage(static_cast<int>(msg.wParam));
            m_modalResult = -1;
            return;
        }
        if (PreTranslateInDialog(msg))
            continue;
        if (IsHelpKey(msg)) {
            SendMessage(WM_COMMAND, ID_HELP, 0);
            continue;
        }
        if (IsDialogMessageA(GetSafeHwnd(), &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool CDialog::PreTranslateInDialog(MSG& msg)
{
    if (msg.hwnd != GetSafeHwnd() && !IsChild(GetSafeHwnd(), msg.hwnd))
        return false;
    try {
        for (HWND hwnd = msg.hwnd; hwnd; hwnd = ::GetParent(hwnd)) {
            CWnd* wnd = FromHandle(hwnd);
            if (wnd && wnd->PreTranslateMessage(&msg))
                return true;
            if (hwnd == GetSafeHwnd())
                break;
        }
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return true;
    }
    return false;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

void CDialog::OnOK()
{
    // A failed exchange has already ended the dialog with -1.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnPaint()
{
    Default();
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return exchange.m_failedId == 0;
}

BOOL CDialog::OnCmdMsg(UINT id, UINT code)
{
    if (CWnd::OnCmdMsg(id, code))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code);
}
