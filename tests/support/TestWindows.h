// A control's text read and set by window messages, also from a second process, and keys posted
// as the keyboard posts them. Used by the Windows test programs.
#pragma once

#include <windows.h>

#include <string>

// The whole text of `window` (WM_GETTEXTLENGTH, then WM_GETTEXT), also across processes.
std::string ControlText(HWND window);

// Sets the text of `window` with WM_SETTEXT, the way a program sets it.
void SetControlText(HWND window, const std::string& text);

// A key pressed and released while `target` has the focus: WM_KEYDOWN and WM_KEYUP with the
// key's scan code, posted to the thread that owns `target`.
void PressKey(HWND target, WPARAM key, UINT scanCode);
