// CString: byte storage, formatting, and string-table loading.
#include "String.h"

#include <cstdarg>
#include <cstdio>

#include "WinApp.h"

CString::CString(const char* text)
    : m_bytes(text ? text : "")
{
}

CString::CString(std::string_view bytes)
    : m_bytes(bytes)
{
}

CString::CString(std::string bytes) noexcept
    : m_bytes(std::move(bytes))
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
    const WCHAR* entry = loaded ? static_cast<const WCHAR*>(LockResource(loaded)) : nullptr;
    if (!entry)
        return FALSE;
    const WCHAR* end = entry + SizeofResource(module, found) / sizeof(WCHAR);

    for (UINT skip = id % 16; skip > 0 && entry < end; --skip)
        entry += 1 + *entry;
    if (entry >= end || *entry == 0 || end - (entry + 1) < *entry)
        return FALSE;

    const WCHAR* text = entry + 1;
    int units = *entry;
    int length = WideCharToMultiByte(CP_THREAD_ACP, 0, text, units, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return FALSE;
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, text, units, bytes.data(), length, nullptr, nullptr);
    m_bytes = std::move(bytes);
    return TRUE;
}
