// Starting Quillet.exe as a process, finding its window by caption and process, and ending it.
#include "RunningProgram.h"

#include <vector>

namespace {

// How long the program may take to show its window when Wine starts cold.
constexpr DWORD kStartPatienceMs = 60000;

struct WindowSearch {
    DWORD processId;
    HWND found;
};

// By caption and by process: other tests may have a window of the same caption open.
BOOL CALLBACK MatchProgramWindow(HWND window, LPARAM param)
{
    auto& search = *reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char caption[16] = {};
    GetWindowTextA(window, caption, sizeof caption);
    if (owner == search.processId && std::string(caption) == "Quillet" && IsWindowVisible(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

RunningProgram::RunningProgram(const std::string& exe, const std::string& arguments,
                               const std::string& workingDirectory)
{
    std::string commandLine = "\"" + exe + "\"";
    if (!arguments.empty())
        commandLine += " " + arguments;
    std::vector<char> writable(commandLine.begin(), commandLine.end());
    writable.push_back('\0');

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(exe.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingDirectory.empty() ? nullptr : workingDirectory.c_str(), &startup, &m_process))
        return;
    WaitForInputIdle(m_process.hProcess, kStartPatienceMs);

    const ULONGLONG giveUp = GetTickCount64() + kStartPatienceMs;
    WindowSearch search{m_process.dwProcessId, nullptr};
    while (!search.found && GetTickCount64() < giveUp && WaitForSingleObject(m_process.hProcess, 50) == WAIT_TIMEOUT)
        EnumWindows(&MatchProgramWindow, reinterpret_cast<LPARAM>(&search));
    m_window = search.found;
}

RunningProgram::~RunningProgram()
{
    if (!m_process.hProcess)
        return;
    if (WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(m_process.hProcess, 1);
        WaitForSingleObject(m_process.hProcess, INFINITE);
    }
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

bool RunningProgram::WaitForExit(DWORD patienceMs, DWORD& exitCode)
{
    if (!m_process.hProcess || WaitForSingleObject(m_process.hProcess, patienceMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(m_process.hProcess, &exitCode) != FALSE;
}
