// The framework's calls whose failures tests must produce: the message box and the help viewer.
// The real calls are the defaults; a test may replace a member and must put it back.
#pragma once

#include <windows.h>

struct FrameworkSystem {
    int(WINAPI* messageBox)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
    BOOL(WINAPI* winHelp)(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data);
};

FrameworkSystem& FrameworkCalls() noexcept;
