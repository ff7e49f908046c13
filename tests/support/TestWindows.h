// A control's text read and set by window messages, also from a second process, keys posted as
// the keyboard posts them, and the tooltip that a link label made for itself. Used by the Windows test programs.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>

// The whole text of `window` (WM_GETTEXTLENGTH, then WM_GETTEXT), also across processes.
std::string ControlText(HWND window);

// Sets the text of `window` with WM_SETTEXT, the way a program sets it.
void SetControlText(HWND window, const std::string& text);

// A key pressed and released while `target` has the focus: WM_KEYDOWN and WM_KEYUP with the
// key's scan code, posted to the thread that owns `target`.
void PressKey(HWND target, WPARAM key, UINT scanCode);

// The tooltip of this thread that has a tool 1 on `label`, or NULL.
HWND TooltipOf(HWND label);
// Tool 1 of `label` as `tip` holds it; FALSE when there is none.
bool ToolOf(HWND tip, HWND label, TTTOOLINFOA& tool);
std::string TipText(HWND tip, HWND label);

// The answer to the colour request that `label` sends its parent before painting, given a memory
// device context: its text colour and background mode afterwards, and the brush returned.
struct ColourAnswer {
    COLORREF text;
    int backgroundMode;
    HBRUSH brush;
};
ColourAnswer AskColours(HWND dialog, HWND label);
