// The typed adapters of the message maps: each unpacks WPARAM/LPARAM into a handler's real
// arguments and packs its result, so that no handler sees the raw message. Used by the entries that
// MessageMap.h's macros make, and by a map entry written by hand.
#pragma once

#include <type_traits>

#include "Gdi.h"
#include "Wnd.h"

namespace msgmap {

// A handler is named through the class whose map holds the entry, but it may be declared in a
// base class (an application's map takes CWinApp::OnHelp), so the adapter takes the member pointer
// as it is and checks its signature here; the target is then that class.
template <class MemberPointer>
struct HandlerOf;
template <class Class, class Signature>
struct HandlerOf<Signature Class::*> {
    using Owner = Class;
    using Type = Signature;
};

template <auto Handler, class Signature>
concept HandlerWith = std::is_same_v<typename HandlerOf<decltype(Handler)>::Type, Signature>;

template <auto Handler>
auto& Target(CCmdTarget& t)
{
    return static_cast<typename HandlerOf<decltype(Handler)>::Owner&>(t);
}

template <auto Handler>
requires HandlerWith<Handler, void()>
bool Void(CCmdTarget& t, UINT, WPARAM, LPARAM, LRESULT& result)
{
    (Target<Handler>(t).*Handler)();
    result = 0;
    return true;
}

template <auto Handler>
requires HandlerWith<Handler, HCURSOR()>
bool QueryDragIcon(CCmdTarget& t, UINT, WPARAM, LPARAM, LRESULT& result)
{
    result = reinterpret_cast<LRESULT>((Target<Handler>(t).*Handler)());
    return true;
}

// The window under the pointer is passed as its bound object, or NULL when it has none.
template <auto Handler>
requires HandlerWith<Handler, BOOL(CWnd*, UINT, UINT)>
bool SetCursor(CCmdTarget& t, UINT, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result =
        (Target<Handler>(t).*Handler)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam), HIWORD(lParam));
    return true;
}

// The window taking the capture (lParam) is passed as its bound object, or NULL.
template <auto Handler>
requires HandlerWith<Handler, void(CWnd*)>
bool CaptureChanged(CCmdTarget& t, UINT, WPARAM, LPARAM lParam, LRESULT& result)
{
    (Target<Handler>(t).*Handler)(CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    result = 0;
    return true;
}

// Coordinates are signed: left of or above the window they are negative.
template <auto Handler>
requires HandlerWith<Handler, void(UINT, CPoint)>
bool MouseMove(CCmdTarget& t, UINT, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    (Target<Handler>(t).*Handler)(static_cast<UINT>(wParam),
                                  CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    result = 0;
    return true;
}

template <auto Handler>
requires HandlerWith<Handler, void(UINT, LPARAM)>
bool SysCommand(CCmdTarget& t, UINT, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    (Target<Handler>(t).*Handler)(static_cast<UINT>(wParam), lParam);
    result = 0;
    return true;
}

// The control type is the kind of the request (CTLCOLOR_EDIT for WM_CTLCOLOREDIT, and so on). A
// NULL brush means "not handled here": the parent's own handling then answers.
template <auto Handler>
requires HandlerWith<Handler, HBRUSH(CDC*, UINT)>
bool CtlColor(CCmdTarget& t, UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    CDC dc(reinterpret_cast<HDC>(wParam));
    HBRUSH brush = (Target<Handler>(t).*Handler)(&dc, message - WM_CTLCOLORMSGBOX);
    if (!brush)
        return false;
    result = reinterpret_cast<LRESULT>(brush);
    return true;
}

} // namespace msgmap
