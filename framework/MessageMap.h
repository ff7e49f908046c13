// Message maps: each class that handles messages declares one, chained to its base class's map.
// Entries carry a typed adapter made from the handler's real signature, so a handler is written as
// `void OnPaint()` or `HBRUSH CtlColor(CDC*, UINT)` and the WPARAM/LPARAM unpacking lives here only.
//
//   class CMyDialog : public CDialog { ... DECLARE_MESSAGE_MAP() };
//   BEGIN_MESSAGE_MAP(CMyDialog, CDialog)
//       ON_WM_PAINT()
//       ON_BN_CLICKED(1001, OnConvert)
//   END_MESSAGE_MAP()
//
// Lookup walks the most derived map first, then each base map; within a map the first matching
// entry wins. An adapter reports whether the message was handled; only then is its result used.
// An entry that declines (a reflected colour request answered with a NULL brush) ends the search:
// the message then goes on as if no map had it.
#pragma once

#include <windows.h>

#include <type_traits>

#include "Geometry.h"

class CCmdTarget;
class CWnd;
class CDC;

// Kinds of entry besides plain window messages. Reflected entries are offered the notification
// that a child's parent received, before the parent's own map sees it.
enum : UINT {
    kReflectedCommand = 0xBC00 + WM_COMMAND,   // the child's own WM_COMMAND notification
    kReflectedCtlColor = 0xBC00 + WM_CTLCOLORSTATIC, // any WM_CTLCOLOR* request for the child
};

using MessageAdapter = bool (*)(CCmdTarget& target, WPARAM wParam, LPARAM lParam, LRESULT& result);

struct MessageMapEntry {
    UINT message;    // WM_*, WM_COMMAND, WM_SYSCOMMAND or a reflected kind
    UINT code;       // notification code, for command and reflected-command entries
    UINT id;         // command or control identifier, for command entries
    MessageAdapter adapter;   // NULL in the entry that ends the table
};

struct MessageMap {
    const MessageMap* (*base)();   // NULL for the root map
    const MessageMapEntry* entries;
};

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
bool Void(CCmdTarget& t, WPARAM, LPARAM, LRESULT& result)
{
    (Target<Handler>(t).*Handler)();
    result = 0;
    return true;
}

template <auto Handler>
    requires HandlerWith<Handler, HCURSOR()>
bool QueryDragIcon(CCmdTarget& t, WPARAM, LPARAM, LRESULT& result)
{
    result = reinterpret_cast<LRESULT>((Target<Handler>(t).*Handler)());
    return true;
}

// The window under the pointer is passed as its bound object, or NULL when it has none.
template <auto Handler>
    requires HandlerWith<Handler, BOOL(CWnd*, UINT, UINT)>
bool SetCursor(CCmdTarget& t, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The window taking the capture (lParam) is passed as its bound object, or NULL.
template <auto Handler>
    requires HandlerWith<Handler, void(CWnd*)>
bool CaptureChanged(CCmdTarget& t, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Coordinates are signed: left of or above the window they are negative.
template <auto Handler>
    requires HandlerWith<Handler, void(UINT, CPoint)>
bool MouseMove(CCmdTarget& t, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    (Target<Handler>(t).*Handler)(static_cast<UINT>(wParam),
                                  CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
    result = 0;
    return true;
}

template <auto Handler>
    requires HandlerWith<Handler, void(UINT, LPARAM)>
bool SysCommand(CCmdTarget& t, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    (Target<Handler>(t).*Handler)(static_cast<UINT>(wParam), lParam);
    result = 0;
    return true;
}

// A NULL brush means "not handled here": the parent's own handling then answers.
template <auto Handler>
    requires HandlerWith<Handler, HBRUSH(CDC*, UINT)>
bool CtlColorReflect(CCmdTarget& t, WPARAM wParam, LPARAM lParam, LRESULT& result);

} // namespace msgmap

#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const MessageMap* GetThisMessageMap();               \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const MessageMap* theClass::GetThisMessageMap()                                   \
    {                                                                                 \
        using ThisClass [[maybe_unused]] = theClass;                                            \
        using TheBaseClass = baseClass;                                               \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                    \
            {0, 0, 0, nullptr}};                                             \
        static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                         \
    }

#define ON_WM_PAINT() {WM_PAINT, 0, 0, &msgmap::Void<&ThisClass::OnPaint>},
#define ON_WM_QUERYDRAGICON() {WM_QUERYDRAGICON, 0, 0, &msgmap::QueryDragIcon<&ThisClass::OnQueryDragIcon>},
#define ON_WM_SETCURSOR() {WM_SETCURSOR, 0, 0, &msgmap::SetCursor<&ThisClass::OnSetCursor>},
#define ON_WM_MOUSEMOVE() {WM_MOUSEMOVE, 0, 0, &msgmap::MouseMove<&ThisClass::OnMouseMove>},
#define ON_WM_CAPTURECHANGED() {WM_CAPTURECHANGED, 0, 0, &msgmap::CaptureChanged<&ThisClass::OnCaptureChanged>},
#define ON_WM_SYSCOMMAND() {WM_SYSCOMMAND, 0, 0, &msgmap::SysCommand<&ThisClass::OnSysCommand>},
#define ON_COMMAND(id, handler) {WM_COMMAND, 0, static_cast<UINT>(id), &msgmap::Void<&ThisClass::handler>},
#define ON_BN_CLICKED(id, handler) {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), &msgmap::Void<&ThisClass::handler>},
#define ON_CONTROL_REFLECT(code, handler) {kReflectedCommand, static_cast<UINT>(code), 0, &msgmap::Void<&ThisClass::handler>},
#define ON_WM_CTLCOLOR_REFLECT() {kReflectedCtlColor, 0, 0, &msgmap::CtlColorReflect<&ThisClass::CtlColor>},
