// Control texts and keys by window messages, and the tooltip a link label made, as the tests see them.
#include "TestWindows.h"

namespace {

// Works on windows by messages: reads and sets control texts, posts keys, finds a label's tooltip
// and asks a dialog for a label's colours. TooltipOf walks the current thread's windows and hands
// FindTooltip a TooltipSearch through the LPARAM; a window is taken when its class is the
// tooltip's and ToolOf finds tool 1 of the label in it. TooltipOf must therefore run on the thread
// that owns the tooltip.
struct TooltipSearch {
    HWND label;
    HWND found;
};

BOOL CALLBACK FindTooltip(HWND window, LPARAM lParam)
{
    auto& search = *reinterpret_cast<TooltipSearch*>(lParam);
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    TTTOOLINFOA tool;
    // The class is tested first, because the message ToolOf sends has its meaning only for a
    // tooltip.
    if (lstrcmpiA(className, TOOLTIPS_CLASSA) == 0 && ToolOf(window, search.label, tool)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

std::string ControlText(HWND window)
{
    const LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    // The size given to WM_GETTEXT counts the closing null, hence one byte more. The text is then
    // cut to what was copied, as WM_GETTEXTLENGTH may report more than that.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied = SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

void SetControlText(HWND window, const std::string& text)
{
    SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void PressKey(HWND target, WPARAM key, UINT scanCode)
{
    // The repeat count 1 is in the low word and the scan code from bit 16: 0x1C gives 0x001C0001.
    // The key-up message adds bits 30 and 31, for a key that was down and is now released.
    const LPARAM down = 1 | (static_cast<LPARAM>(scanCode) << 16);
    PostMessageA(target, WM_KEYDOWN, key, down);
    PostMessageA(target, WM_KEYUP, key, down | static_cast<LPARAM>(0xC0000000));
}

HWND TooltipOf(HWND label)
{
    TooltipSearch search{label, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), &FindTooltip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ToolOf(HWND tip, HWND label, TTTOOLINFOA& tool)
{
    tool = {};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = label;
    tool.uId = 1;
    return SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

std::string TipText(HWND tip, HWND label)
{
    char text[256] = "";
    TTTOOLINFOA tool{};
    tool.cbSize = TTTOOLINFOA_V2_SIZE;
    tool.hwnd = label;
    tool.uId = 1;
    tool.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
    return text;
}

ColourAnswer AskColours(HWND dialog, HWND label)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // Values the label must overwrite.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, OPAQUE);
    ColourAnswer answer{};
    const LRESULT brush =
        SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
    answer.brush = reinterpret_cast<HBRUSH>(brush);
    // The handler's colours are left in the device context, so they are read before it is deleted.
    answer.text = GetTextColor(dc);
    answer.backgroundMode = GetBkMode(dc);
    DeleteDC(dc);
    return answer;
}
