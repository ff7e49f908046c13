// CWnd: binding through the window property, subclassing, dispatch with reflection, and the
// framework's window procedure, the one place where a handler's std::bad_alloc is stopped.
#include "Wnd.h"

#include <new>

#include "FrameworkInternal.h"
#include "WinApp.h"

namespace {

// The one name under which a window keeps a pointer to its object.
constexpr char kObjectProperty[] = "Quillet.CWnd";

// Reflection is offered only to a direct child: a grandchild's or a stranger's handle in lParam
// must not reach an object that did not send the notification.
CWnd* ChildSender(HWND parent, LPARAM lParam)
{
    HWND sender = reinterpret_cast<HWND>(lParam);
    if (!sender || !IsChild(parent, sender) || GetParent(sender) != parent)
        return nullptr;
    return CWnd::FromHandle(sender);
}

bool IsCtlColorRequest(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

} // namespace

CWnd::~CWnd()
{
    // A bound handle is never stale: the binding ends with the window.
    if (m_previousProc)
        DestroyWindow(m_hWnd);
}

CWnd* CWnd::FromHandle(HWND hwnd) noexcept
{
    if (!hwnd)
        return nullptr;
    DWORD process = 0;
    if (!GetWindowThreadProcessId(hwnd, &process) || process != GetCurrentProcessId())
        return nullptr;
    return static_cast<CWnd*>(GetPropA(hwnd, kObjectProperty));
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (m_hWnd || !hwnd || !IsWindow(hwnd) || FromHandle(hwnd))
        return FALSE;
    if (!SetPropA(hwnd, kObjectProperty, this))
        return FALSE;
    Attach(hwnd);

    // Either the binding completes or nothing of it stays: the set-up may run out of memory.
    try {
        PreSubclassWindow();
    } catch (...) {
        RemovePropA(hwnd, kObjectProperty);
        Detach();
        throw;
    }

    m_previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::FrameworkWndProc)));
    if (!m_previousProc) {
        RemovePropA(hwnd, kObjectProperty);
        Detach();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::Attach(HWND hwnd) noexcept
{
    if (m_hWnd || !hwnd)
        return FALSE;
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach() noexcept
{
    if (m_previousProc)
        Unbind();
    HWND hwnd = m_hWnd;
    m_hWnd = nullptr;
    return hwnd;
}

void CWnd::Unbind() noexcept
{
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
    RemovePropA(m_hWnd, kObjectProperty);
    m_previousProc = nullptr;
}

void CWnd::PreSubclassWindow()
{
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::Default()
{
    if (!m_currentMessage || !m_previousProc)
        return 0;
    const MSG& msg = *m_currentMessage;
    return CallWindowProcA(m_previousProc, msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_COMMAND)
        return DispatchToMap(EntryKind::ReflectedCommand, message, HIWORD(wParam), 0, wParam, lParam, result);
    return DispatchToMap(EntryKind::ReflectedCtlColor, message, 0, 0, wParam, lParam, result);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_COMMAND || IsCtlColorRequest(message)) {
        CWnd* child = ChildSender(m_hWnd, lParam);
        if (child && child->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
    }
    if (message == WM_COMMAND) {
        result = 0;
        return OnCmdMsg(LOWORD(wParam), HIWORD(wParam));
    }
    return DispatchToMap(EntryKind::Message, message, 0, 0, wParam, lParam, result) ? TRUE : FALSE;
}

LRESULT CALLBACK CWnd::FrameworkWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = FromHandle(hwnd);
    if (!wnd)
        return DefWindowProcA(hwnd, message, wParam, lParam);

    // Saved and restored so that a handler which sends another message to its own window still
    // passes on its own message when it calls Default() afterwards.
    const MSG current = {hwnd, message, wParam, lParam, 0, {0, 0}};
    const MSG* outer = wnd->m_currentMessage;
    wnd->m_currentMessage = &current;

    LRESULT result = 0;
    try {
        if (!wnd->OnWndMsg(message, wParam, lParam, result))
            result = wnd->Default();
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        result = 0;
    }
    wnd->m_currentMessage = outer;

    // The window is going: the control's own procedure has had its last message, so the binding ends.
    if (message == WM_NCDESTROY) {
        wnd->Detach();
        // The main window is often a dialog on the stack of InitInstance: no pointer to it may
        // outlive its window.
        if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == wnd)
            app->m_pMainWnd = nullptr;
    }
    return result;
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(GetWindowLongA(m_hWnd, GWL_STYLE));
}

void CWnd::GetWindowText(CString& text) const
{
    std::string bytes(static_cast<size_t>(GetWindowTextLengthA(m_hWnd)) + 1, '\0');
    int copied = ::GetWindowText(m_hWnd, bytes.data(), static_cast<int>(bytes.size()));
    bytes.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    text = CString(std::move(bytes));
}

void CWnd::SetWindowText(const char* text)
{
    ::SetWindowText(m_hWnd, text);
}

void CWnd::GetClientRect(LPRECT rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
}

BOOL CWnd::RedrawWindow(const RECT* update, HRGN region, UINT flags)
{
    return ::RedrawWindow(m_hWnd, update, region, flags);
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    ::InvalidateRect(m_hWnd, rect, erase);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

HWND CWnd::GetDlgItem(int id) const
{
    return ::GetDlgItem(m_hWnd, id);
}

HMENU CWnd::GetSystemMenu(BOOL revert) const
{
    return ::GetSystemMenu(m_hWnd, revert);
}
