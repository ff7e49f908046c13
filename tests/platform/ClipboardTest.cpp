// Shows that the Wine tier runs real windows: an edit control copies its selection to the
// clipboard, as the converter's result box does after each conversion.
#include <windows.h>

#include <gtest/gtest.h>

#include "TestClipboard.h"

namespace {

TEST(EditControlClipboard, CopyPutsTheSelectedTextOnTheClipboard)
{
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_POPUP | ES_MULTILINE | ES_AUTOHSCROLL, 0, 0, 200, 100, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    const char* text = "\"a\\r\\n\"\r\n\"b\"";
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_COPY, 0, 0);
    DestroyWindow(edit);

    EXPECT_EQ(ReadClipboardText(), text);
}

} // namespace
