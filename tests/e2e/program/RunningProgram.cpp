// Starting Quillet.exe as a process, finding its window by caption and process, and ending it.
#include "RunningProgram.h"

#include <vector>

namespace {

// How long the program may take to show its window when Wine starts cold.
constexpr DWORD kStartPatienceMs = 60000;

// The caption is only referred to, so a search must not outlive the string it was made with. The
// window stays null until MatchProgramWindow finds a match.
struct WindowSearch {
    DWORD processId;
    const std::string& caption;
    HWND found;
};

// By caption and by process: other tests may have a window of the same caption open.
BOOL CALLBACK MatchProgramWindow(HWND window, LPARAM param)
{
    auto& search = *reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !IsWindowVisible(window))
        return TRUE;
    // One more than the length, for the terminating zero that GetWindowTextA writes: "Quillet"
    // needs 8 and is cut back to the 7 that the call returns.
    std::string caption(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    caption.resize(static_cast<size_t>(GetWindowTextA(window, caption.data(), static_cast<int>(caption.size()))));
    if (caption != search.caption)
        return TRUE;
    search.found = window;
    return FALSE;
}

} // namespace

RunningProgram::RunningProgram(const std::string& exe, const std::string& arguments,
                               const std::string& workingDirectory)
{
    std::string commandLine = "\"" + exe + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    // CreateProcessA takes the command line as a buffer it may write to, so it gets a copy with
    // its own terminating zero.
    std::vector<char> writable(commandLine.begin(), commandLine.end());
    writable.push_back('\0');

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(exe.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingDirectory.empty() ? nullptr : workingDirectory.c_str(), &startup, &m_process))
        return;
    WaitForInputIdle(m_process.hProcess, kStartPatienceMs);
    // This may still be null after the wait, so a test has to check Window() before it uses the
    // controls.
    m_window = WaitForWindow("Quillet", kStartPatienceMs);
}

HWND RunningProgram::WaitForWindow(const std::string& caption, DWORD patienceMs) const
{
    if (!m_process.hProcess)
        return nullptr;
    const ULONGLONG giveUp = GetTickCount64() + patienceMs;
    WindowSearch search{m_process.dwProcessId, caption, nullptr};
    for (;;) {
        EnumWindows(&MatchProgramWindow, reinterpret_cast<LPARAM>(&search));
        // The 50 ms wait is both the pause between looks and the test for a program that has ended
        // early. The look comes first, so even a patience of 0 gets one.
        if (search.found || GetTickCount64() >= giveUp || WaitForSingleObject(m_process.hProcess, 50) != WAIT_TIMEOUT)
            return search.found;
    }
}

RunningProgram::~RunningProgram()
{
    if (!m_process.hProcess)
        return;
    if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.hProcess, 1);
        // TerminateProcess only starts the ending; without this wait the process could still hold
        // its files and working directory.
        WaitForSingleObject(m_process.hProcess, INFINITE);
    }
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

bool RunningProgram::WaitForExit(DWORD patienceMs, DWORD& exitCode)
{
    // On a timeout exitCode is left as the caller set it.
    if (!m_process.hProcess || WaitForSingleObject(m_process.hProcess, patienceMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(m_process.hProcess, &exitCode) != FALSE;
}
