// Message-map lookup, shared by windows and the application object.
#include "CmdTarget.h"

namespace {

bool Matches(const MessageMapEntry& entry, EntryKind kind, UINT message, UINT code, UINT id)
{
    if (entry.kind != kind)
        return false;
    switch (kind) {
    case EntryKind::Message:
        return entry.message == message;
    case EntryKind::Command:
        // Both must agree: one control may have a separate entry for each notification code.
        return entry.id == id && entry.code == code;
    case EntryKind::ReflectedCommand:
        return entry.code == code;
    case EntryKind::ReflectedCtlColor:
        return true;
    }
    return false;
}

} // namespace

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    // DispatchToMap stops at a null adapter, so this table is empty, and the null base ends the
    // chain of maps.
    static const MessageMapEntry entries[] = {{0, 0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

bool CCmdTarget::DispatchToMap(EntryKind kind, UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam,
                               LRESULT& result)
{
    // GetMessageMap is virtual, so the walk starts at the object's own class and climbs through
    // the base functions.
    for (const MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->adapter; ++entry) {
            // The first match ends the search even when its adapter returns false; a derived
            // class's entry therefore hides an equal one in its base.
            if (Matches(*entry, kind, message, code, id))
                return entry->adapter(*this, message, wParam, lParam, result);
        }
    }
    return false;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code)
{
    LRESULT ignored = 0;
    // The handler sees a WM_COMMAND with the id in the low word and the code in the high one: id 2
    // with code 1 gives 0x00010002. The lParam of 0 names no control, and the handler's result is
    // dropped.
    return DispatchToMap(EntryKind::Command, WM_COMMAND, code, id, MAKEWPARAM(id, code), 0, ignored) ? TRUE : FALSE;
}
