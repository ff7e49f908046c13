// The link label's calls whose failures tests must produce: finding and loading the help viewer's
// cursor and the system's hand cursor; opening a target through the shell, reading the HTML
// association from the registry, starting its command, and the warning beep. The real calls are
// the defaults; a test may replace a member and must put it back.
#pragma once

#include <windows.h>

struct LinkLabelSystem {
    UINT(WINAPI* getWindowsDirectory)(LPSTR buffer, UINT size);
    HMODULE(WINAPI* loadLibraryEx)(LPCSTR path, HANDLE reserved, DWORD flags);
    HCURSOR(WINAPI* loadCursor)(HINSTANCE module, LPCSTR name);
    HINSTANCE(WINAPI* shellExecute)
    (HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT showCommand);
    LONG(WINAPI* regOpenKeyEx)(HKEY root, LPCSTR name, DWORD options, REGSAM access, PHKEY key);
    LONG(WINAPI* regQueryValueEx)(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size);
    LONG(WINAPI* regCloseKey)(HKEY key);
    UINT(WINAPI* winExec)(LPCSTR commandLine, UINT showCommand);
    BOOL(WINAPI* messageBeep)(UINT type);
};

LinkLabelSystem& LinkLabelCalls() noexcept;
