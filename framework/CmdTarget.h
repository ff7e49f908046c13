// CCmdTarget: the root of every class with a message map (windows and the application object).
#pragma once

#include "MessageMap.h"

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // Offers command `id` with notification `code` to this object's maps; TRUE when a handler ran.
    virtual BOOL OnCmdMsg(UINT id, UINT code);

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

    // Finds the first entry of `kind`, most derived map first, that takes `message` (and the code
    // and id where they matter) and runs its adapter. Internal to the framework's dispatch.
    bool DispatchToMap(EntryKind kind, UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT& result);

    friend class CWnd;
};
