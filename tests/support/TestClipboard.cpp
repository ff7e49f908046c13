// The clipboard read and written as another program would, and held open from a thread of its own.
#include "TestClipboard.h"

#include <cstring>

namespace {

// Setting clipboard data needs an owner window; the data stays after the window has gone.
HWND CreateOwnerWindow()
{
    return CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

} // namespace

std::string ReadClipboardText()
{
    std::string text;
    // Opening fails while another program holds the clipboard, so an empty text can also mean that
    // it was not readable.
    if (!OpenClipboard(nullptr))
        return text;
    // The handle stays the clipboard's: its text is copied while locked, and it is not freed.
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text = bytes;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

bool WriteClipboardText(const std::string& text)
{
    // SetClipboardData wants movable memory, and CF_TEXT ends with a null character, hence the
    // extra byte.
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    if (!data)
        return false;
    std::memcpy(GlobalLock(data), text.c_str(), text.size() + 1);
    GlobalUnlock(data);

    HWND owner = CreateOwnerWindow();
    bool written = false;
    if (owner && OpenClipboard(owner)) {
        written = EmptyClipboard() && SetClipboardData(CF_TEXT, data);
        CloseClipboard();
    }
    // After a successful SetClipboardData the system owns the block; only otherwise must it be
    // freed here.
    if (!written)
        GlobalFree(data);
    if (owner)
        DestroyWindow(owner);
    return written;
}

ClipboardHolder::ClipboardHolder()
{
    std::promise<bool> opened;
    std::future<bool> holds = opened.get_future();
    // One thread does it all, because a window can be destroyed only by the thread that created
    // it.
    m_thread = std::thread([opened = std::move(opened), released = m_release.get_future()]() mutable {
        HWND owner = CreateOwnerWindow();
        const bool open = owner && OpenClipboard(owner);
        opened.set_value(open);
        released.wait();
        if (open)
            CloseClipboard();
        if (owner)
            DestroyWindow(owner);
    });
    // Waits for the thread's report, so Holds() is settled once the constructor returns.
    m_holds = holds.get();
}

ClipboardHolder::~ClipboardHolder()
{
    // Must come before the join: the thread waits for this signal before it closes the clipboard
    // and ends.
    m_release.set_value();
    m_thread.join();
}
