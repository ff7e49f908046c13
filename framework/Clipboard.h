// Reading back what the clipboard holds, for a window that must know whether its copy took effect:
// a box's copy says nothing when another program holds the clipboard open.
#pragma once

#include <windows.h>

#include <string_view>

// Whether the clipboard's text (CF_TEXT) is exactly `text`; FALSE also when the clipboard cannot
// be opened by `window`, since another program holds it.
BOOL ClipboardHoldsText(HWND window, std::string_view text);
