// ClipboardHoldsText: the clipboard opened, its text compared, and closed again at once.
#include "Clipboard.h"

#include <cstring>

BOOL ClipboardHoldsText(HWND window, std::string_view text)
{
    if (!OpenClipboard(window))
        return FALSE;
    BOOL holds = FALSE;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            // The block may be larger than its text; the text ends at its terminator.
            const SIZE_T size = GlobalSize(data);
            holds =
                size > text.size() && std::memcmp(bytes, text.data(), text.size()) == 0 && bytes[text.size()] == '\0';
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return holds;
}
