// CWnd: a C++ object bound to a window, and the framework's window procedure.
//
// Ownership, one model: a wrapper either binds its window or holds a handle it does not own.
// - Bound (SubclassWindow): the wrapper owns the window. It is told of the window's end, since the
//   binding ends at WM_NCDESTROY (the old procedure is put back and the handle becomes NULL), so it
//   never keeps a dead handle; its destructor destroys the window if it is still there.
// - Held (Attach): the handle is only used; the wrapper never destroys the window, which may go at
//   any time without the wrapper knowing.
// Detach lets go of either without destroying anything.
//
// Binding: the object is found from its window through the window property "Quillet.CWnd";
// nothing else maps windows to objects. The one way to bind is SubclassWindow(hwnd), used by
// DDX_Control for a template's control, by CDialog for its own window at WM_INITDIALOG, and by a
// wrapper for a window it creates: the object is attached, PreSubclassWindow runs while the
// window's messages still go straight to its own procedure, and only then is that procedure
// replaced by the framework's. Should PreSubclassWindow throw, nothing of the binding is left.
// Only windows of this process are looked up, so a window of another copy of the program that
// carries the same property is never taken for one of ours.
// Default() calls the procedure that was there before, with the message being handled.
//
// Dispatch, for each message: reflected notifications first (a child's WM_COMMAND and its
// WM_CTLCOLOR* requests are offered to the reflected entries of the child's map when the sender
// really is a child of this window), then this object's map, then Default(). std::bad_alloc from
// any handler is caught here and reported as "Out of memory."; nothing else is caught.
#pragma once

#include "CmdTarget.h"
#include "String.h"

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    // Destroys a bound window that still exists; a held one is left alone.
    ~CWnd() override;

    // The bound object of `hwnd`, or NULL when it has none.
    static CWnd* FromHandle(HWND hwnd) noexcept;
    // The window bound or held, or NULL.
    HWND GetSafeHwnd() const noexcept { return m_hWnd; }

    // Binds `hwnd`; FALSE when this object has a window already, or `hwnd` is missing or has an object.
    BOOL SubclassWindow(HWND hwnd);
    // Holds `hwnd` without owning it; FALSE when this object has a window already.
    BOOL Attach(HWND hwnd) noexcept;
    // Lets go of the window, bound or held, without destroying it; returns it.
    HWND Detach() noexcept;

    // Called before dispatch by the modal loop for this window and each of its parents up to the
    // dialog; TRUE means the message was consumed.
    virtual BOOL PreTranslateMessage(MSG* msg);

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
    // Offers a notification that this child's parent received to the reflected entries of its map.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    static LRESULT CALLBACK FrameworkWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Ends a binding: the window gets its own procedure back and loses the property.
    void Unbind() noexcept;

    HWND m_hWnd = nullptr;
    WNDPROC m_previousProc = nullptr;      // set while bound
    const MSG* m_currentMessage = nullptr; // the message Default() passes on
};

// Every class that declares a map includes this header; its entries need the typed adapters.
#include "MessageAdapters.h"
