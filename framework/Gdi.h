// Thin GDI wrappers: CFont (owns its font), CDC (borrows a device context), CClientDC and
// CPaintDC (get and release one for a window). Used by the link label and the dialogs' painting.
#pragma once

#include <windows.h>

#include "Geometry.h"

class CWnd;

class CFont {
public:
    CFont() = default;
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;
    ~CFont() { DeleteObject(); }

    BOOL CreateFontIndirect(const LOGFONTA* description);
    // Deletes the font this object holds, if any; safe to call twice.
    BOOL DeleteObject();
    HFONT GetSafeHandle() const noexcept { return m_font; }
    operator HFONT() const noexcept { return m_font; }

private:
    HFONT m_font = nullptr;
};

class CDC {
public:
    explicit CDC(HDC dc) noexcept : m_hDC(dc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC;
    HDC GetSafeHdc() const noexcept { return m_hDC; }

    COLORREF SetTextColor(COLORREF colour);
    int SetBkMode(int mode);
    HGDIOBJ SelectObject(HGDIOBJ object);
    // Extent of `length` bytes of `text` drawn as one line with the selected font.
    CSize GetTextExtent(const char* text, int length) const;
    BOOL DrawIcon(int x, int y, HICON icon);
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC();

private:
    HWND m_wnd;
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC();

    PAINTSTRUCT m_ps;

private:
    HWND m_wnd;
};
