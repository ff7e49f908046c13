// The control classes the dialogs bind their template's controls to: CStatic, CEdit, CButton;
// and CMenu, a borrowed menu handle.
#pragma once

#include "Wnd.h"

class CStatic : public CWnd {};

class CEdit : public CWnd {
public:
    // Selects bytes start..end; (0, -1) selects everything, (-1, 0) removes the selection.
    void SetSel(int start, int end);
    // The most the user may type or paste, in bytes; 0 lifts the limit to what memory allows.
    void SetLimitText(UINT limit);
    // Copies the selection to the clipboard as text; a clipboard held by another program keeps
    // what it has, and the box does not say so (ClipboardHoldsText tells).
    void Copy();
    // Deletes the selection without touching the clipboard; the box's undo brings it back.
    void Clear();
};

class CButton : public CWnd {
public:
    int GetCheck() const;
};

class CMenu {
public:
    explicit CMenu(HMENU menu) noexcept : m_hMenu(menu) {}
    HMENU m_hMenu;
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char* text = nullptr);
};
