// CLinkLabel's look: set-up at binding, fitting to its text, colours, hover by capture, hand cursor, tooltip.
#include "LinkLabel.h"

#include <cstring>

#include "LinkLabelSystem.h"

namespace {

constexpr UINT_PTR kTipToolId = 1;
// Entering and leaving change the colour at once, not at the next paint.
constexpr UINT kRedrawNow = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
constexpr WORD kHelpViewerHandCursor = 106;

// The help viewer's hand cursor, copied so that it outlives the module; NULL when the viewer is
// not where it is looked for, or has no such cursor. The module is opened only to read its
// resources; none of its code runs.
HCURSOR CopyHelpViewerCursor()
{
    static constexpr char kViewerName[] = "\\winhlp32.exe";
    LinkLabelSystem& system = LinkLabelCalls();
    char path[MAX_PATH];
    const UINT length = system.getWindowsDirectory(path, sizeof path);
    if (length == 0 || length + sizeof kViewerName > sizeof path)
        return nullptr;
    std::memcpy(path + length, kViewerName, sizeof kViewerName);

    HMODULE viewer = system.loadLibraryEx(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!viewer)
        return nullptr;
    HCURSOR copy = nullptr;
    if (HCURSOR cursor = system.loadCursor(viewer, MAKEINTRESOURCEA(kHelpViewerHandCursor)))
        copy = CopyIcon(cursor);
    FreeLibrary(viewer);
    return copy;
}

} // namespace

CLinkLabel::CLinkLabel()
    : m_normalColour(RGB(0, 0, 238)),
      m_visitedColour(RGB(85, 26, 139)),
      m_hoverColour(GetSysColor(COLOR_HIGHLIGHT)),
      m_pointerInside(FALSE),
      m_visited(FALSE),
      m_underlined(TRUE),
      m_fitToText(TRUE),
      m_handCursor(nullptr),
      m_ownsHandCursor(false)
{
}

CLinkLabel::~CLinkLabel()
{
    m_linkFont.DeleteObject();
    if (!m_ownsHandCursor)
        return;
    // The pointer may still be over the label (closing with Esc): the copy is destroyed only once
    // the system no longer shows it.
    if (::GetCursor() == m_handCursor)
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    DestroyCursor(m_handCursor);
}

BEGIN_MESSAGE_MAP(CLinkLabel, CStatic)
    ON_CONTROL_REFLECT(STN_CLICKED, OnLabelClicked)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

void CLinkLabel::SetTarget(CString target)
{
    m_target = target;
    if (!::IsWindow(GetSafeHwnd()))
        return;
    FitToText();
    m_tip.UpdateTipText(target, this, kTipToolId);
}

BOOL CLinkLabel::PreTranslateMessage(MSG* msg)
{
    m_tip.RelayEvent(msg);
    return CStatic::PreTranslateMessage(msg);
}

// Runs while the control's messages still go straight to the static control's own procedure.
void CLinkLabel::PreSubclassWindow()
{
    // Without SS_NOTIFY the control does not report clicks.
    ::SetWindowLongPtrA(GetSafeHwnd(), GWL_STYLE, static_cast<LONG_PTR>(GetStyle() | SS_NOTIFY));

    if (m_target.IsEmpty())
        GetWindowText(m_target);
    CString text;
    GetWindowText(text);
    if (text.IsEmpty())
        SetWindowText(m_target);

    // A control that was never given a font (or whose font cannot be read) is drawn with the
    // system's default GUI font, underlined like any other.
    LOGFONTA description{};
    HFONT current = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (!current || ::GetObjectA(current, sizeof description, &description) != sizeof description)
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    description.lfUnderline = m_underlined ? TRUE : FALSE;
    // Should the copy fail, the control keeps the font it has rather than falling back to the
    // system font.
    if (m_linkFont.CreateFontIndirect(&description))
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_linkFont.GetSafeHandle()), TRUE);

    FitToText();
    PrepareHandCursor();

    // The tool keeps the size of the first fit; the tooltip learns of the pointer only through
    // PreTranslateMessage, since the tool is known by its id and the label is not subclassed.
    CRect client;
    GetClientRect(&client);
    m_tip.Create(this);
    m_tip.AddTool(this, m_target, &client, kTipToolId);

    CStatic::PreSubclassWindow();
}

void CLinkLabel::FitToText()
{
    if (!::IsWindow(GetSafeHwnd()) || !m_fitToText)
        return;

    CRect rect;
    GetWindowRect(&rect);
    if (HWND parent = ::GetParent(GetSafeHwnd())) {
        POINT topLeft{rect.left, rect.top};
        POINT bottomRight{rect.right, rect.bottom};
        ::ScreenToClient(parent, &topLeft);
        ::ScreenToClient(parent, &bottomRight);
        rect = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }

    CString text;
    GetWindowText(text);
    CSize extent;
    {
        CClientDC dc(this);
        HGDIOBJ previous = dc.SelectObject(m_linkFont.GetSafeHandle());
        extent = dc.GetTextExtent(text, text.GetLength());
        dc.SelectObject(previous);
    }

    const DWORD style = GetStyle();
    if (style & SS_CENTERIMAGE) {
        const int d = (rect.Height() - extent.cy) / 2;
        rect.top += d;
        rect.bottom -= d;
    } else {
        rect.bottom = rect.top + extent.cy;
    }
    // The alignment bits are tested one by one, the centre bit first, as the control's type
    // field is not compared as a whole.
    if (style & SS_CENTER) {
        const int d = (rect.Width() - extent.cx) / 2;
        rect.left += d;
        rect.right -= d;
    } else if (style & SS_RIGHT) {
        rect.left = rect.right - extent.cx;
    } else {
        rect.right = rect.left + extent.cx;
    }

    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
}

void CLinkLabel::PrepareHandCursor()
{
    if (m_handCursor)
        return;
    m_handCursor = CopyHelpViewerCursor();
    m_ownsHandCursor = m_handCursor != nullptr;
    // The system's own hand, for systems whose help viewer has none, is shared and needs no copy.
    if (!m_handCursor)
        m_handCursor = LinkLabelCalls().loadCursor(nullptr, IDC_HAND);
}

HBRUSH CLinkLabel::CtlColor(CDC* dc, UINT /*controlType*/)
{
    dc->SetTextColor(m_pointerInside ? m_hoverColour : m_visited ? m_visitedColour : m_normalColour);
    dc->SetBkMode(TRANSPARENT);
    // Nothing fills the background: the dialog shows through.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CLinkLabel::OnSetCursor(CWnd* /*window*/, UINT /*hitTest*/, UINT /*message*/)
{
    if (!m_handCursor)
        return FALSE;
    ::SetCursor(m_handCursor);
    return TRUE;
}

// Holding the capture is what lets the label see the move that leaves it.
void CLinkLabel::OnMouseMove(UINT /*flags*/, CPoint point)
{
    Default();

    if (!m_pointerInside) {
        m_pointerInside = TRUE;
        RedrawWindow(nullptr, nullptr, kRedrawNow);
        ::SetCapture(GetSafeHwnd());
        return;
    }

    CRect client;
    GetClientRect(&client);
    if (client.Contains(point))
        return;
    m_pointerInside = FALSE;
    ::ReleaseCapture();
    RedrawWindow(nullptr, nullptr, kRedrawNow);
}

// Another window took the capture (a message box, say): the label would otherwise stay in the
// hover colour with the pointer elsewhere. Taking the capture again while holding it also reports
// here, and is no loss.
void CLinkLabel::OnCaptureChanged(CWnd* newCapture)
{
    if (!m_pointerInside || newCapture == this)
        return;
    m_pointerInside = FALSE;
    RedrawWindow(nullptr, nullptr, kRedrawNow);
}
