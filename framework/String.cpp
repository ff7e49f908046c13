// CString: byte storage, formatting, and string-table loading.
#include "String.h"

#include <cstdarg>
#include <cstdio>

#include "WinApp.h"

CString::CString(const char* text) : m_bytes(text ? text : "")
{
}

CString::CString(std::string_view bytes) : m_bytes(bytes)
{
}

CString::CString(std::string bytes) noexcept : m_bytes(std::move(bytes))
{
}

int CString::GetLength() const noexcept
{
    return static_cast<int>(m_bytes.size());
}

bool CString::IsEmpty() const noexcept
{
    return m_bytes.empty();
}

CString& CString::operator=(const char* text)
{
    m_bytes.assign(text ? text : "");
    return *this;
}

CString& CString::operator+=(std::string_view bytes)
{
    m_bytes.append(bytes);
    return *this;
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list measuring;
    va_copy(measuring, args);
    int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);

    // Written into a new buffer: an argument may be this very text.
    std::string formatted;
    if (length > 0) {
        formatted.resize(static_cast<size_t>(length));
        std::vsnprintf(formatted.data(), formatted.size() + 1, format, args);
    }
    va_end(args);
    m_bytes = std::move(formatted);
}

BOOL CString::LoadString(UINT id)
{
    m_bytes.clear();

    // A string table stores sixteen counted UTF-16 entries per block; block n holds ids 16(n-1)..16n-1.
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id / 16 + 1), RT_STRING);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const WCHAR* block = loaded ? static_cast<const WCHAR*>(LockResource(loaded)) : nullptr;
    if (!block)
        return FALSE;
    // Positions, not pointers, walk the block, so a count that claims more than the block holds
    // ends the walk instead of leading past it.
    const size_t units = SizeofResource(module, found) / sizeof(WCHAR);
    size_t at = 0;
    for (UINT skip = id % 16; skip > 0 && at < units; --skip)
        at += 1 + static_cast<size_t>(block[at]);
    if (at >= units || block[at] == 0 || block[at] > units - at - 1)
        return FALSE;

    const WCHAR* text = block + at + 1;
    const int count = block[at];
    int length = WideCharToMultiByte(CP_THREAD_ACP, 0, text, count, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return FALSE;
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, text, count, bytes.data(), length, nullptr, nullptr);
    m_bytes = std::move(bytes);
    return TRUE;
}
