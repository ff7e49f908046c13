// CToolTipCtrl: creation and the three tooltip messages the link label sends.
#include "ToolTipCtrl.h"

#include <commctrl.h>

namespace {

// The classic comctl32 that a program without a manifest gets refuses the larger layouts.
TTTOOLINFOA ToolInfo(CWnd* wnd, UINT_PTR id, const char* text)
{
    TTTOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V2_SIZE;
    info.uFlags = 0;
    info.hwnd = wnd ? wnd->GetSafeHwnd() : nullptr;
    info.uId = id;
    // The tooltip copies the text; it never writes through this pointer.
    info.lpszText = const_cast<char*>(text);
    return info;
}

} // namespace

// The tooltip dies with the window that owns it, which may come before this object goes: bound,
// the object is told, and never keeps or destroys a dead handle.
BOOL CToolTipCtrl::Create(CWnd* parent)
{
    if (GetSafeHwnd())
        return FALSE;
    HWND tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, parent ? parent->GetSafeHwnd() : nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    if (tip && SubclassWindow(tip))
        return TRUE;
    if (tip)
        DestroyWindow(tip);
    return FALSE;
}

BOOL CToolTipCtrl::AddTool(CWnd* wnd, const char* text, const RECT* rect, UINT_PTR id)
{
    if (!GetSafeHwnd())
        return FALSE;
    TTTOOLINFOA info = ToolInfo(wnd, id, text);
    if (rect)
        info.rect = *rect;
    return SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)) ? TRUE : FALSE;
}

void CToolTipCtrl::UpdateTipText(const char* text, CWnd* wnd, UINT_PTR id)
{
    if (!GetSafeHwnd())
        return;
    TTTOOLINFOA info = ToolInfo(wnd, id, text);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::RelayEvent(MSG* msg)
{
    if (!GetSafeHwnd())
        return;
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg));
}
