// CEdit, CButton and CMenu: single messages and calls on the handle they hold.
#include "Controls.h"

void CEdit::SetSel(int start, int end)
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void CEdit::SetLimitText(UINT limit)
{
    SendMessage(EM_SETLIMITTEXT, limit);
}

void CEdit::Copy()
{
    SendMessage(WM_COPY);
}

void CEdit::Clear()
{
    SendMessage(WM_CLEAR);
}

int CButton::GetCheck() const
{
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const char* text)
{
    return ::AppendMenu(m_hMenu, flags, id, text);
}
