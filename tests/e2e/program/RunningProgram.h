// Quillet.exe started as a user starts it, and its main window found, for the end-to-end tests.
#pragma once

#include <windows.h>

#include <string>

class RunningProgram {
public:
    // Starts `exe` with `arguments` after its name on the command line, in `workingDirectory`
    // (the driver's own when empty), and waits until its window "Quillet" is up.
    RunningProgram(const std::string& exe, const std::string& arguments = "", const std::string& workingDirectory = "");
    // Ends a program that a test has left running, so that no test leaves one behind.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // The program's main window, or NULL when it did not start or show one.
    HWND Window() const noexcept { return m_window; }
    HWND Item(int id) const { return GetDlgItem(m_window, id); }

    // A visible window of the program captioned `caption`, waited for up to `patienceMs`; NULL when
    // none comes or the program ends.
    HWND WaitForWindow(const std::string& caption, DWORD patienceMs) const;

    // Waits for the process to end; true with its exit code when it did within `patienceMs`.
    bool WaitForExit(DWORD patienceMs, DWORD& exitCode);

private:
    PROCESS_INFORMATION m_process{};
    HWND m_window = nullptr;
};
