// A stand-in language library whose code leaves a mark when it runs: the framework must map it
// as data only, so the mark must never appear.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        SetEnvironmentVariableA("QUILLET_LANGUAGE_LIBRARY_RAN", "1");
    return TRUE;
}
