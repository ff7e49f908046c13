// CFont, CDC, CClientDC and CPaintDC over the GDI calls they wrap.
#include "Gdi.h"

#include "Wnd.h"

BOOL CFont::CreateFontIndirect(const LOGFONTA* description)
{
    // The old font goes first, so a failed creation leaves this object empty, not holding the
    // earlier font.
    DeleteObject();
    m_font = ::CreateFontIndirect(description);
    return m_font != nullptr;
}

BOOL CFont::DeleteObject()
{
    if (!m_font)
        return FALSE;
    BOOL deleted = ::DeleteObject(m_font);
    // Cleared even if the delete failed, so the destructor does not try the same handle again.
    m_font = nullptr;
    return deleted;
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    return ::SetTextColor(m_hDC, colour);
}

int CDC::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    return ::SelectObject(m_hDC, object);
}

CSize CDC::GetTextExtent(const char* text, int length) const
{
    SIZE extent = {0, 0};
    if (!GetTextExtentPoint32A(m_hDC, text, length, &extent))
        return CSize();
    return CSize(extent.cx, extent.cy);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    return ::DrawIcon(m_hDC, x, y, icon);
}

// A null `wnd` makes GetDC return the whole screen's context; the stored handle is what the
// destructor releases against.
CClientDC::CClientDC(CWnd* wnd)
    : CDC(GetDC(wnd ? wnd->GetSafeHwnd() : nullptr)),
      m_wnd(wnd ? wnd->GetSafeHwnd() : nullptr)
{
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ReleaseDC(m_wnd, m_hDC);
}

CPaintDC::CPaintDC(CWnd* wnd) : CDC(nullptr), m_ps(), m_wnd(wnd->GetSafeHwnd())
{
    // Runs in the body because BeginPaint fills m_ps, which is constructed only after the CDC
    // base.
    m_hDC = BeginPaint(m_wnd, &m_ps);
}

CPaintDC::~CPaintDC()
{
    EndPaint(m_wnd, &m_ps);
}
