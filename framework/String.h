// CString: the program's text value, a sequence of ANSI bytes in the system's code page.
// Used everywhere above the core; the core sees its bytes as std::string.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

class CString {
public:
    CString() = default;
    CString(const char* text); // NULL gives the empty text
    CString(std::string_view bytes);
    CString(std::string bytes) noexcept;

    // Length in bytes: a double-byte character counts 2.
    int GetLength() const noexcept;
    bool IsEmpty() const noexcept;
    operator const char*() const noexcept { return m_bytes.c_str(); }
    const std::string& Bytes() const noexcept { return m_bytes; }

    CString& operator=(const char* text);
    CString& operator+=(std::string_view bytes);
    friend bool operator==(const CString& a, const CString& b) noexcept { return a.m_bytes == b.m_bytes; }

    // printf-style formatting into this text.
    void Format(const char* format, ...) __attribute__((format(gnu_printf, 2, 3)));
    // Loads a string-table entry from the module that supplies the program's resources,
    // converted to the thread's ANSI code page. Returns FALSE, leaving the text empty, when absent.
    BOOL LoadString(UINT id);

private:
    std::string m_bytes;
};
