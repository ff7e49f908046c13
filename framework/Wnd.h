// CWnd: a C++ object bound to a window, and the framework's window procedure.
//
// Binding: the object is found from its window through the window property "Quillet.CWnd";
// nothing else maps windows to objects. The one way to bind is SubclassWindow(hwnd), used by
// DDX_Control for a template's control and by CDialog for its own window at WM_INITDIALOG: the
// object is attached, PreSubclassWindow runs while the window's messages still go straight to its
// own procedure, and only then is that procedure replaced by the framework's.
// Only windows of this process are looked up, so a window of another copy of the program that
// carries the same property is never taken for one of ours.
// Default() calls the procedure that was there before, with the message being handled.
// The binding ends at WM_NCDESTROY: the old procedure is put back and m_hWnd becomes NULL.
//
// Dispatch, for each message: reflected notifications first (a child's WM_COMMAND and its
// WM_CTLCOLOR* requests are offered to the child's map when the sender really is a child of this
// window), then this object's map, then Default(). std::bad_alloc from any handler is caught
// here and reported as "Out of memory."; nothing else is caught.
#pragma once

#include "CmdTarget.h"
#include "String.h"

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys the window if it still exists.
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    // The bound object of `hwnd`, or NULL when it has none.
    static CWnd* FromHandle(HWND hwnd) noexcept;
    HWND GetSafeHwnd() const noexcept { return m_hWnd; }

    // FALSE when this object is bound already, or `hwnd` is missing or has an object.
    BOOL SubclassWindow(HWND hwnd);

    // Called before dispatch by the modal loop for this window and each of its parents up to the
    // dialog; TRUE means the message was consumed.
    virtual BOOL PreTranslateMessage(MSG* msg);

    // Attributes and operations the program uses.
    DWORD GetStyle() const;
    void GetWindowText(CString& text) const;
    void SetWindowText(const char* text);
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
    BOOL RedrawWindow(const RECT* update, HRGN region, UINT flags);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    BOOL IsIconic() const;
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    HWND GetDlgItem(int id) const;
    // The system menu's handle, or NULL when the window has none.
    HMENU GetSystemMenu(BOOL revert) const;

protected:
    // One-time set-up hook of SubclassWindow, run before the map receives the window's messages.
    virtual void PreSubclassWindow();
    // The previous window procedure, called with the message now being handled.
    LRESULT Default();

    // Offers a message to the map and the reflection rules; FALSE sends it to Default().
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Offers a reflected notification (kReflectedCommand, kReflectedCtlColor) to this child's map.
    BOOL OnChildNotify(UINT reflected, WPARAM wParam, LPARAM lParam, LRESULT& result);

    static LRESULT CALLBACK FrameworkWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    WNDPROC m_previousProc = nullptr;
    const MSG* m_currentMessage = nullptr;   // the message Default() passes on
};

// Adapters that need CWnd and CDC complete; declared in MessageMap.h.
#include "Gdi.h"

namespace msgmap {

template <auto Handler>
    requires HandlerWith<Handler, BOOL(CWnd*, UINT, UINT)>
bool SetCursor(CCmdTarget& t, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = (Target<Handler>(t).*Handler)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                                           LOWORD(lParam), HIWORD(lParam));
    return true;
}

template <auto Handler>
    requires HandlerWith<Handler, void(CWnd*)>
bool CaptureChanged(CCmdTarget& t, WPARAM, LPARAM lParam, LRESULT& result)
{
    (Target<Handler>(t).*Handler)(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    result = 0;
    return true;
}

template <auto Handler>
    requires HandlerWith<Handler, HBRUSH(CDC*, UINT)>
bool CtlColorReflect(CCmdTarget& t, WPARAM wParam, LPARAM, LRESULT& result)
{
    CDC dc(reinterpret_cast<HDC>(wParam));
    HBRUSH brush = (Target<Handler>(t).*Handler)(&dc, CTLCOLOR_STATIC);
    if (!brush)
        return false;
    result = reinterpret_cast<LRESULT>(brush);
    return true;
}

} // namespace msgmap
