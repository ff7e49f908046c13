// The label's hand cursor: a copy of cursor 106 of the help viewer in the Windows directory, else
// the system's shared hand, else none, in which case the pointer is left as it is.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "LabelHarness.h"

namespace {

// Where the stand-in help viewer of these tests lies, and the hotspot of its cursor 106.
constexpr char kStandInFolder[] = "standin-windows";
constexpr POINT kStandInHotspot = {11, 5};

std::string TestFolder()
{
    char path[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length);
    return folder.substr(0, folder.rfind('\\'));
}

// What the fakes below answer and record; reset by each test's fixture.
struct CallRecord {
    std::string windowsDirectory; // empty: the call fails
    std::vector<std::string> libraryPaths;
    std::vector<DWORD> libraryFlags;
    std::vector<HINSTANCE> cursorModules;
    std::vector<ULONG_PTR> cursorNames;
};
CallRecord g_calls;

UINT WINAPI FakeWindowsDirectory(LPSTR buffer, UINT size)
{
    const std::string& directory = g_calls.windowsDirectory;
    if (directory.empty())
        return 0;
    if (directory.size() >= size)
        return static_cast<UINT>(directory.size() + 1); // the size the buffer would need
    std::memcpy(buffer, directory.c_str(), directory.size() + 1);
    return static_cast<UINT>(directory.size());
}

HMODULE WINAPI RecordingLoadLibrary(LPCSTR path, HANDLE reserved, DWORD flags)
{
    g_calls.libraryPaths.push_back(path);
    g_calls.libraryFlags.push_back(flags);
    return LoadLibraryExA(path, reserved, flags);
}

void RecordCursorRequest(HINSTANCE module, LPCSTR name)
{
    g_calls.cursorModules.push_back(module);
    g_calls.cursorNames.push_back(reinterpret_cast<ULONG_PTR>(name));
}

HCURSOR WINAPI RecordingLoadCursor(HINSTANCE module, LPCSTR name)
{
    RecordCursorRequest(module, name);
    return LoadCursorA(module, name);
}

HCURSOR WINAPI NoCursor(HINSTANCE module, LPCSTR name)
{
    RecordCursorRequest(module, name);
    return nullptr;
}

POINT SystemHandHotspot()
{
    return HotspotOf(LoadCursorA(nullptr, IDC_HAND));
}

class LinkLabelCursor : public testing::Test {
protected:
    void SetUp() override
    {
        g_calls = CallRecord{};
        LinkLabelCalls().loadLibraryEx = &RecordingLoadLibrary;
        LinkLabelCalls().loadCursor = &RecordingLoadCursor;
        SetCursor(LoadCursorA(nullptr, IDC_CROSS));
    }
    void TearDown() override { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); }

    // The test program's own folder holds no help viewer. The prefix's Windows directory may hold
    // one (a prefix that has 32-bit Wine does), so the system's hand is not taken from there.
    static void UseAWindowsDirectoryWithoutAHelpViewer()
    {
        g_calls.windowsDirectory = TestFolder();
        LinkLabelCalls().getWindowsDirectory = &FakeWindowsDirectory;
    }

    // The cursor the label sets for the pointer over it, with what WM_SETCURSOR returned.
    HCURSOR CursorShown(LRESULT& answer)
    {
        answer = AskCursor(label.GetSafeHwnd());
        return GetCursor();
    }

    LinkLabelCallsRestorer restorer;
    CLinkLabel label;
    LabelDialog dialog;
};

TEST_F(LinkLabelCursor, LooksForTheHelpViewerInTheWindowsDirectoryAsDataOnly)
{
    char windows[MAX_PATH] = "";
    GetWindowsDirectoryA(windows, sizeof windows);

    ASSERT_TRUE(dialog.Bind(label, IDC_LEFT));

    ASSERT_EQ(g_calls.libraryPaths.size(), 1u);
    EXPECT_EQ(g_calls.libraryPaths[0], std::string(windows) + "\\winhlp32.exe");
    EXPECT_EQ(g_calls.libraryFlags[0], static_cast<DWORD>(LOAD_LIBRARY_AS_DATAFILE));
}

TEST_F(LinkLabelCursor, SystemWithoutTheHelpViewersCursorGivesTheSharedSystemHand)
{
    UseAWindowsDirectoryWithoutAHelpViewer();
    ASSERT_TRUE(dialog.Bind(label, IDC_LEFT));

    ASSERT_EQ(g_calls.cursorNames.size(), 1u);
    EXPECT_EQ(g_calls.cursorModules[0], nullptr);
    EXPECT_EQ(g_calls.cursorNames[0], reinterpret_cast<ULONG_PTR>(IDC_HAND));
    LRESULT answer = 0;
    HCURSOR shown = CursorShown(answer);
    EXPECT_EQ(answer, TRUE);
    EXPECT_EQ(shown, LoadCursorA(nullptr, IDC_HAND)); // shared, not copied
}

TEST_F(LinkLabelCursor, TheSharedHandOutlivesTheLabelThatShowedIt)
{
    UseAWindowsDirectoryWithoutAHelpViewer();
    auto shower = std::make_unique<CLinkLabel>();
    ASSERT_TRUE(dialog.Bind(*shower, IDC_RIGHT));
    AskCursor(shower->GetSafeHwnd());
    HCURSOR hand = GetCursor();
    ASSERT_EQ(hand, LoadCursorA(nullptr, IDC_HAND));

    shower.reset();

    ICONINFO info{};
    EXPECT_TRUE(GetIconInfo(hand, &info)) << "the system's hand was destroyed with the label";
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
}

TEST_F(LinkLabelCursor, HelpViewerWithCursor106GivesACopyOfThatCursor)
{
    g_calls.windowsDirectory = TestFolder() + "\\" + kStandInFolder;
    LinkLabelCalls().getWindowsDirectory = &FakeWindowsDirectory;
    const POINT hand = SystemHandHotspot();
    ASSERT_FALSE(hand.x == kStandInHotspot.x && hand.y == kStandInHotspot.y) << "the two cursors look alike";

    ASSERT_TRUE(dialog.Bind(label, IDC_LEFT));

    ASSERT_EQ(g_calls.libraryPaths.size(), 1u);
    EXPECT_EQ(g_calls.libraryPaths[0], g_calls.windowsDirectory + "\\winhlp32.exe");
    ASSERT_EQ(g_calls.cursorNames.size(), 1u); // the system's hand is not needed
    EXPECT_NE(g_calls.cursorModules[0], nullptr);
    EXPECT_EQ(g_calls.cursorNames[0], 106u);
    LRESULT answer = 0;
    // The module was released at binding; the copy outlives it.
    const POINT hotspot = HotspotOf(CursorShown(answer));
    EXPECT_EQ(answer, TRUE);
    EXPECT_EQ(hotspot.x, kStandInHotspot.x);
    EXPECT_EQ(hotspot.y, kStandInHotspot.y);
}

// Closing with Esc while the pointer is on a link destroys the label with its cursor up.
TEST_F(LinkLabelCursor, TheLabelsOwnCopyIsTakenDownBeforeItIsDestroyedEvenWhileShown)
{
    g_calls.windowsDirectory = TestFolder() + "\\" + kStandInFolder;
    LinkLabelCalls().getWindowsDirectory = &FakeWindowsDirectory;
    auto shower = std::make_unique<CLinkLabel>();
    ASSERT_TRUE(dialog.Bind(*shower, IDC_RIGHT));
    AskCursor(shower->GetSafeHwnd());
    HCURSOR copy = GetCursor();
    ASSERT_EQ(HotspotOf(copy).x, kStandInHotspot.x) << "the label does not show the help viewer's cursor";

    shower.reset();

    ICONINFO info{};
    EXPECT_FALSE(GetIconInfo(copy, &info)) << "the label's copy was not destroyed";
    HCURSOR current = GetCursor();
    EXPECT_NE(current, copy);
    EXPECT_TRUE(GetIconInfo(current, &info)) << "the current cursor is a destroyed one";
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
}

TEST_F(LinkLabelCursor, CursorIsLoadedOnceAtBinding)
{
    UseAWindowsDirectoryWithoutAHelpViewer();
    ASSERT_TRUE(dialog.Bind(label, IDC_LEFT));
    LRESULT answer = 0;
    CursorShown(answer);
    label.SetTarget("https://www.example.test/");
    CursorShown(answer);

    EXPECT_EQ(g_calls.libraryPaths.size(), 1u);
    EXPECT_EQ(g_calls.cursorNames.size(), 1u);
}

TEST_F(LinkLabelCursor, WithoutAnyHandTheCursorIsLeftAloneAndTheLabelStillWorks)
{
    // A help viewer is found, but neither it nor the system has a hand to give.
    g_calls.windowsDirectory = TestFolder() + "\\" + kStandInFolder;
    LinkLabelCalls().getWindowsDirectory = &FakeWindowsDirectory;
    LinkLabelCalls().loadCursor = &NoCursor;
    HCURSOR before = GetCursor();

    ASSERT_TRUE(dialog.Bind(label, IDC_LEFT));
    LRESULT answer = 0;
    HCURSOR shown = CursorShown(answer);

    ASSERT_EQ(g_calls.cursorNames.size(), 2u);
    EXPECT_EQ(g_calls.cursorNames[0], 106u);
    EXPECT_EQ(g_calls.cursorNames[1], reinterpret_cast<ULONG_PTR>(IDC_HAND));
    // FALSE and no default handling, which would have put the class's arrow up.
    EXPECT_EQ(answer, FALSE);
    EXPECT_EQ(shown, before);
    EXPECT_EQ(DescriptionOf(FontOf(label.GetSafeHwnd())).lfUnderline, 1);
    EXPECT_EQ(TipText(TooltipOf(label.GetSafeHwnd()), label.GetSafeHwnd()), "Left-aligned label");
    EXPECT_EQ(AskColours(dialog.Hwnd(), label.GetSafeHwnd()).text, RGB(0, 0, 238));
    MoveMouse(label.GetSafeHwnd(), 1, 1);
    EXPECT_EQ(GetCapture(), label.GetSafeHwnd());
    ReleaseCapture();
}

// A Windows directory whose path, with "\winhlp32.exe" and its terminator, does not fit the
// 260 bytes is not searched; the system's hand is taken instead.
struct DirectoryLengthCase {
    const char* name;
    UINT length;
    bool searched;
};

void PrintTo(const DirectoryLengthCase& row, std::ostream* out)
{
    *out << row.name;
}

const DirectoryLengthCase kDirectoryLengthCases[] = {
    {"Unreadable", 0, false},       {"LongestThatFits", 246, true},      {"OneTooLongForTheViewersName", 247, false},
    {"FillsTheBuffer", 259, false}, {"LongerThanTheBuffer", 300, false},
};

class LinkLabelWindowsDirectory : public LinkLabelCursor, public testing::WithParamInterface<DirectoryLengthCase> {};

TEST_P(LinkLabelWindowsDirectory, OnlyAPathThatFitsIsSearched)
{
    const DirectoryLengthCase& row = GetParam();
    g_calls.windowsDirectory = row.length ? "C:\\" + std::string(row.length - 3, 'w') : "";
    LinkLabelCalls().getWindowsDirectory = &FakeWindowsDirectory;

    ASSERT_TRUE(dialog.Bind(label, IDC_LEFT));

    ASSERT_EQ(g_calls.libraryPaths.size(), row.searched ? 1u : 0u);
    if (row.searched) {
        EXPECT_EQ(g_calls.libraryPaths[0].size(), row.length + std::string("\\winhlp32.exe").size());
    }
    LRESULT answer = 0;
    const POINT hotspot = HotspotOf(CursorShown(answer));
    EXPECT_EQ(answer, TRUE);
    EXPECT_EQ(hotspot.x, SystemHandHotspot().x);
    EXPECT_EQ(hotspot.y, SystemHandHotspot().y);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkLabelWindowsDirectory, testing::ValuesIn(kDirectoryLengthCases),
                         testing::PrintToStringParamName());

} // namespace
