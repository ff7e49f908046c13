// The link label's calls whose failures tests must produce: finding and loading the help viewer's
// cursor, and the system's hand cursor. The real calls are the defaults; a test may replace a
// member and must put it back.
#pragma once

#include <windows.h>

struct LinkLabelSystem {
    UINT (WINAPI* getWindowsDirectory)(LPSTR buffer, UINT size);
    HMODULE (WINAPI* loadLibraryEx)(LPCSTR path, HANDLE reserved, DWORD flags);
    HCURSOR (WINAPI* loadCursor)(HINSTANCE module, LPCSTR name);
};

LinkLabelSystem& LinkLabelCalls() noexcept;
