// Message maps: each class that handles messages declares one, chained to its base class's map.
// Entries carry a typed adapter (MessageAdapters.h) made from the handler's real signature, so a
// handler is written as `void OnPaint()` or `HBRUSH CtlColor(CDC*, UINT)` and the WPARAM/LPARAM
// unpacking lives in one place.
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

#include "Geometry.h"

class CCmdTarget;

// What an entry answers. Reflected entries are a kind of their own, offered only the notifications
// that a child's parent received, before the parent's own map sees them; no window message, whatever
// its number, reaches them.
enum class EntryKind : UINT {
    Message,           // a window message, by number
    Command,           // WM_COMMAND with a command identifier and a notification code
    ReflectedCommand,  // the child's own WM_COMMAND notification, by code
    ReflectedCtlColor, // any WM_CTLCOLOR* request for the child
};

// `message` is the message being handled: for a reflected entry, the one the parent received.
using MessageAdapter = bool (*)(CCmdTarget& target, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

struct MessageMapEntry {
    UINT message;           // the message number, for Message entries
    UINT code;              // notification code, for Command and ReflectedCommand entries
    UINT id;                // command or control identifier, for Command entries
    MessageAdapter adapter; // NULL in the entry that ends the table
    EntryKind kind = EntryKind::Message;
};

struct MessageMap {
    const MessageMap* (*base)(); // NULL for the root map
    const MessageMapEntry* entries;
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const MessageMap* GetThisMessageMap(); \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)        \
    const MessageMap* theClass::GetMessageMap() const \
    {                                                 \
        return GetThisMessageMap();                   \
    }                                                 \
    const MessageMap* theClass::GetThisMessageMap()   \
    {                                                 \
        using ThisClass [[maybe_unused]] = theClass;  \
        using TheBaseClass = baseClass;               \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                      \
    {                                                                          \
        0, 0, 0, nullptr                                                       \
    }                                                                          \
    }                                                                          \
    ;                                                                          \
    static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                               \
    }

#define ON_WM_PAINT() {WM_PAINT, 0, 0, &msgmap::Void<&ThisClass::OnPaint>},
#define ON_WM_QUERYDRAGICON() {WM_QUERYDRAGICON, 0, 0, &msgmap::QueryDragIcon<&ThisClass::OnQueryDragIcon>},
#define ON_WM_SETCURSOR() {WM_SETCURSOR, 0, 0, &msgmap::SetCursor<&ThisClass::OnSetCursor>},
#define ON_WM_MOUSEMOVE() {WM_MOUSEMOVE, 0, 0, &msgmap::MouseMove<&ThisClass::OnMouseMove>},
#define ON_WM_CAPTURECHANGED() {WM_CAPTURECHANGED, 0, 0, &msgmap::CaptureChanged<&ThisClass::OnCaptureChanged>},
#define ON_WM_SYSCOMMAND() {WM_SYSCOMMAND, 0, 0, &msgmap::SysCommand<&ThisClass::OnSysCommand>},
#define ON_COMMAND(id, handler) \
    {WM_COMMAND, 0, static_cast<UINT>(id), &msgmap::Void<&ThisClass::handler>, EntryKind::Command},
#define ON_BN_CLICKED(id, handler) \
    {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), &msgmap::Void<&ThisClass::handler>, EntryKind::Command},
#define ON_CONTROL_REFLECT(code, handler) \
    {WM_COMMAND, static_cast<UINT>(code), 0, &msgmap::Void<&ThisClass::handler>, EntryKind::ReflectedCommand},
#define ON_WM_CTLCOLOR_REFLECT() {0, 0, 0, &msgmap::CtlColor<&ThisClass::CtlColor>, EntryKind::ReflectedCtlColor},
