// The link label tests' dialog, readers of what a label shows, and the log of sent messages.
#include "LabelHarness.h"

namespace {

// Puts up the test dialog, reads back the text, font, size and cursor that a window shows, and
// records messages sent on the test's thread. The dialog is created modeless with a procedure that
// leaves nearly everything to default handling, and is then subclassed by m_frame, through which
// its messages pass from then on. The log works by a thread hook whose static procedure finds the
// current log through g_activeLog, which is why two logs must not overlap.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// Set while a log exists and null otherwise; Record stores nothing when it is null.
SentMessageLog* g_activeLog = nullptr;

} // namespace

LabelDialog::LabelDialog()
{
    // Comes before the dialog so that the common control classes are registered by the time a
    // control or tooltip needs them.
    InitCommonControls();
    HWND dialog =
        CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_LABEL_TEST), nullptr, &PlainDialogProc, 0);
    // A dialog that could not be bound has no object to end it, so it is destroyed here.
    if (dialog && !m_frame.SubclassWindow(dialog))
        DestroyWindow(dialog);
    PaintNow();
}

HWND LabelDialog::AddStaticWithoutFont(const char* text)
{
    return CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE | SS_LEFT, 20, 200, 150, 20, Hwnd(), nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

void LabelDialog::PaintNow() const
{
    RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

RECT RectInParent(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    // A null source window means screen coordinates. The RECT is passed as its two corner points,
    // hence the count of 2.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string WindowText(HWND window)
{
    // The extra character is room for the terminator: for "abc" the buffer holds 4, GetWindowTextA
    // returns 3, and the string shrinks to 3.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

HFONT FontOf(HWND window)
{
    return reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
}

LOGFONTA DescriptionOf(HFONT font)
{
    LOGFONTA description{};
    GetObjectA(font, sizeof description, &description);
    return description;
}

SIZE TextExtentInOwnFont(HWND window)
{
    const std::string text = WindowText(window);
    HDC dc = GetDC(window);
    // A fresh device context has the system font selected, so without this the text would be
    // measured in the wrong font.
    HGDIOBJ previous = SelectObject(dc, FontOf(window));
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return extent;
}

void MoveMouse(HWND window, int x, int y)
{
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

LRESULT AskCursor(HWND window)
{
    return SendMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

POINT HotspotOf(HCURSOR cursor)
{
    ICONINFO info{};
    if (!GetIconInfo(cursor, &info))
        return {-1, -1};
    // GetIconInfo creates new bitmaps that the caller must delete. A monochrome cursor has no
    // colour bitmap, so only that one is tested for null.
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    return {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
}

SentMessageLog::SentMessageLog() : m_hook(SetWindowsHookExA(WH_CALLWNDPROC, &Record, nullptr, GetCurrentThreadId()))
{
    g_activeLog = this;
}

SentMessageLog::~SentMessageLog()
{
    UnhookWindowsHookEx(m_hook);
    g_activeLog = nullptr;
}

// Gives copies in the order sent. A copy's lParam may point to memory that the sender has since
// released, so do not follow it.
std::vector<CWPSTRUCT> SentMessageLog::To(HWND window, UINT message) const
{
    std::vector<CWPSTRUCT> matching;
    for (const CWPSTRUCT& sent : m_sent)
        if (sent.hwnd == window && sent.message == message)
            matching.push_back(sent);
    return matching;
}

std::vector<UINT> SentMessageLog::RelayedTo(HWND tip) const
{
    std::vector<UINT> messages;
    for (const auto& [window, message] : m_relayed)
        if (window == tip)
            messages.push_back(message);
    return messages;
}

LRESULT CALLBACK SentMessageLog::Record(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && g_activeLog) {
        const CWPSTRUCT& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        g_activeLog->m_sent.push_back(sent);
        if (sent.message == TTM_RELAYEVENT && sent.lParam) {
            // The relayed MSG is sure to exist only during the send, so its message number is
            // copied now, paired with the tooltip's window.
            const MSG& relayed = *reinterpret_cast<const MSG*>(sent.lParam);
            g_activeLog->m_relayed.emplace_back(sent.hwnd, relayed.message);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
