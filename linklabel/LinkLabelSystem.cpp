#include "LinkLabelSystem.h"

LinkLabelSystem& LinkLabelCalls() noexcept
{
    static LinkLabelSystem calls = {&GetWindowsDirectoryA, &LoadLibraryExA, &LoadCursorA};
    return calls;
}
