// Internal to the framework's own .cpp files: the owner and the report shared by its message boxes.
// Not included by the program.
#pragma once

#include <windows.h>

// The window a framework message box belongs to: the main window's last active pop-up, or the
// active window when there is no main window.
HWND MessageBoxOwner() noexcept;

// Shows "Out of memory." without allocating; called where a handler's std::bad_alloc is stopped.
void ReportOutOfMemory() noexcept;
