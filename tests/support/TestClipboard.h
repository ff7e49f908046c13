// The clipboard as the tests see it: its text read back, a known text put there beforehand,
// and a holder that keeps it open as another program would. Used by the Windows test
// programs.
#pragma once

#include <windows.h>

#include <future>
#include <string>
#include <thread>

// The clipboard's CF_TEXT, or an empty text when it holds none.
std::string ReadClipboardText();

// Replaces the clipboard's contents by `text` (CF_TEXT); false when the clipboard cannot be set.
bool WriteClipboardText(const std::string& text);

// Keeps the clipboard open from a thread of its own for as long as the object lives, so that
// nobody else can change it.
class ClipboardHolder {
public:
    ClipboardHolder();
    ~ClipboardHolder();
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    // Whether the thread managed to open the clipboard.
    bool Holds() const noexcept { return m_holds; }

private:
    std::promise<void> m_release;
    bool m_holds = false;
    std::thread m_thread;
};
