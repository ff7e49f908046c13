// The framework's seam, holding the real message box and help viewer until a test replaces them.
#include "FrameworkSystem.h"

FrameworkSystem& FrameworkCalls() noexcept
{
    static FrameworkSystem system = {&MessageBoxA, &WinHelpA};
    return system;
}
