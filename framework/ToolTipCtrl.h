// CToolTipCtrl: a tooltip window ("tooltips_class32") made by the control that creates it, and
// bound to this object so that it learns when the window goes with its owner. Used by the link label.
#pragma once

#include "Wnd.h"

class CToolTipCtrl : public CWnd {
public:
    // A pop-up tooltip owned by `parent`; no styles beyond the tooltip class's own.
    BOOL Create(CWnd* parent);
    // Registers tool `id` of `wnd`, identified by the id (flags 0), over `rect`, showing `text`.
    BOOL AddTool(CWnd* wnd, const char* text, const RECT* rect, UINT_PTR id);
    // Replaces the text of tool `id` of `wnd`; its rectangle stays.
    void UpdateTipText(const char* text, CWnd* wnd, UINT_PTR id);
    // Passes a message to the tooltip so it can pick out the mouse messages itself.
    void RelayEvent(MSG* msg);
};
