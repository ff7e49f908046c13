// CLinkLabel's launching: the click, the shell and the ".htm" fallback, and the failure report.
#include "LinkLabel.h"

#include <cstring>
#include <string_view>

#include "quillet/FindOnBoundary.h"
#include "LinkLabelSystem.h"

namespace {

// Room for a registered command (a value of at most 259 bytes), a blank and a target.
constexpr size_t kCommandBufferSize = 2 * MAX_PATH;
constexpr size_t kValueBufferSize = MAX_PATH;
// The shell's and the command launcher's results above this are successes.
constexpr int kLastFailure = 32;

struct LaunchFailureText {
    int result;
    const char* text;
};

// The shell and the command launcher number their failures alike, so one table names both.
constexpr LaunchFailureText kLaunchFailureTexts[] = {
    {0, "The operating system is out\nof memory or resources."},
    {ERROR_FILE_NOT_FOUND, "The specified file was not found."},
    {ERROR_PATH_NOT_FOUND, "The specified path was not found."},
    {SE_ERR_ACCESSDENIED, "The operating system denied\naccess to the specified file."},
    {SE_ERR_OOM, "There was not enough memory to complete the operation."},
    {ERROR_BAD_FORMAT, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
    {SE_ERR_SHARE, "A sharing violation occurred. "},
    {SE_ERR_ASSOCINCOMPLETE, "The filename association is\nincomplete or invalid."},
    {SE_ERR_DDETIMEOUT, "The DDE transaction could not\nbe completed because the request timed out."},
    {SE_ERR_DDEFAIL, "The DDE transaction failed."},
    {SE_ERR_DDEBUSY, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being "
                     "processed."},
    {SE_ERR_NOASSOC, "There is no application associated\nwith the given filename extension."},
    {SE_ERR_DLLNOTFOUND, "The specified dynamic-link library was not found."},
};

// Appends `more` to the terminated text in `buffer`; false, leaving the buffer as it was, when the
// result and its terminator would not fit in `size` bytes.
bool AppendWithin(char* buffer, size_t size, std::string_view more)
{
    const size_t length = strnlen(buffer, size);
    if (length >= size || more.size() >= size - length)
        return false;
    std::memcpy(buffer + length, more.data(), more.size());
    buffer[length + more.size()] = '\0';
    return true;
}

// Ends the registered command where the target belongs: at a quoted placeholder found on a
// character boundary, else at the first bare one; without either the command stays whole.
void CutAtPlaceholder(char* command)
{
    const std::string_view text(command);
    size_t at = quillet::FindOnBoundary(text, "\"%1\"", 0, AnsiLeadBytes());
    if (at == std::string_view::npos)
        at = text.find("%1");
    if (at != std::string_view::npos)
        command[at] = '\0';
}

} // namespace

void CLinkLabel::OnLabelClicked()
{
    const int result = LaunchTarget(m_target, SW_SHOW);
    m_visited = result > kLastFailure;
    if (!m_visited) {
        // The box takes the pointer away; the label must not stay lit behind it.
        if (m_pointerInside)
            ::ReleaseCapture();
        LinkLabelCalls().messageBeep(MB_ICONEXCLAMATION);
        ShowLaunchFailure(result);
        return;
    }
    if (::IsWindow(GetSafeHwnd()))
        InvalidateRect(nullptr, TRUE);
}

int CLinkLabel::LaunchTarget(const char* target, int showCommand)
{
    LinkLabelSystem& system = LinkLabelCalls();
    const int shellResult = static_cast<int>(
        reinterpret_cast<INT_PTR>(system.shellExecute(nullptr, "open", target, nullptr, nullptr, showCommand)));
    if (shellResult > kLastFailure)
        return shellResult;

    // The buffer holds in turn the file type, the key of its open command, and the command.
    char command[kCommandBufferSize];
    if (ReadClassesRootDefault(HKEY_CLASSES_ROOT, ".htm", command, sizeof command) != ERROR_SUCCESS)
        return shellResult;
    if (!AppendWithin(command, sizeof command, "\\shell\\open\\command"))
        return shellResult;
    if (ReadClassesRootDefault(HKEY_CLASSES_ROOT, command, command, sizeof command) != ERROR_SUCCESS)
        return shellResult;

    CutAtPlaceholder(command);
    // The target is the program's own constant and goes on the line as it is, without quotes.
    if (!AppendWithin(command, sizeof command, " ") || !AppendWithin(command, sizeof command, target))
        return shellResult;
    return static_cast<int>(system.winExec(command, static_cast<UINT>(showCommand)));
}

LONG CLinkLabel::ReadClassesRootDefault(HKEY root, const char* keyName, char* output, size_t outputSize)
{
    LinkLabelSystem& system = LinkLabelCalls();
    HKEY key = nullptr;
    const LONG opened = system.regOpenKeyEx(root, keyName, 0, KEY_QUERY_VALUE, &key);
    if (opened != ERROR_SUCCESS)
        return opened;

    char value[kValueBufferSize];
    DWORD type = REG_NONE;
    DWORD size = sizeof value;
    LONG queried = system.regQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    system.regCloseKey(key);
    if (queried != ERROR_SUCCESS)
        return queried;
    // Only a text that ends inside the buffer is a text; anything else is no command to run.
    if (type != REG_SZ || size == 0 || size > sizeof value || !std::memchr(value, '\0', size))
        return ERROR_INVALID_DATA;

    const size_t length = std::strlen(value);
    if (length >= outputSize)
        return ERROR_INSUFFICIENT_BUFFER;
    std::memcpy(output, value, length + 1);
    return ERROR_SUCCESS;
}

void CLinkLabel::ShowLaunchFailure(int result)
{
    CString message("Unable to open hyperlink:\n\n");
    const char* reason = nullptr;
    for (const LaunchFailureText& known : kLaunchFailureTexts) {
        if (known.result == result)
            reason = known.text;
    }
    if (reason) {
        message += reason;
    } else {
        CString unknown;
        unknown.Format("Unknown Error (%d) occurred.", result);
        message += unknown.Bytes();
    }
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION, 0);
}
