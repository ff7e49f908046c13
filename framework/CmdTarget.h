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

    // Finds the first entry, most derived map first, for `message` (and code/id where they matter)
    // and runs its adapter. Internal to the framework's dispatch.
    bool DispatchToMap(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT& result);

    friend class CWnd;
};
