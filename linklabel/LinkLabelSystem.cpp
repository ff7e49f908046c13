// The link label's seam, holding the real system calls until a test replaces them.
#include "LinkLabelSystem.h"

#include <shellapi.h>

LinkLabelSystem& LinkLabelCalls() noexcept
{
    static LinkLabelSystem calls = {&GetWindowsDirectoryA, &LoadLibraryExA, &LoadCursorA,
                                    &ShellExecuteA,        &RegOpenKeyExA,  &RegQueryValueExA,
                                    &RegCloseKey,          &WinExec,        &MessageBeep};
    return calls;
}
