// The built Quillet.exe started as a process and driven from this one by window messages only:
// typing is WM_SETTEXT, clicks are BM_CLICK, reading is WM_GETTEXT and the clipboard.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LinkTargets.h"
#include "Resource.h"
#include "RunningProgram.h"
#include "TestClipboard.h"
#include "TestWindows.h"

namespace {

// The tests start a fresh process each, act on its controls and judge it by what can be seen from
// outside: the texts of its boxes, the clipboard, its exit code, and the registry and folder it
// leaves behind. Most go through Convert, which fills the source, clicks a button and reads the
// outcome back. Clicks are sent, so their effect is there when the call returns; messages that may
// open a box or end the program are mostly posted, and the test then waits for the window or the
// process. Check boxes keep their state between conversions within one process.
const char* const kProgram = QUILLET_EXE;
const char* const kSettingsKey = "Software\\Local AppWizard-Generated Applications";
constexpr DWORD kExitPatienceMs = 30000;

void Click(HWND button)
{
    // SendMessage returns only when the button has handled the click, so the caller can read the
    // outcome at once. A click that opened a modal box would hold the test here until that box
    // closed.
    SendMessageA(button, BM_CLICK, 0, 0);
}

// The count covers the result as shown, with its outer quotes, added backslashes and line breaks:
// abc becomes "abc" and counts 5.
std::string CountMessage(int count)
{
    return std::to_string(count) + " characters shown and copied!";
}

bool SettingsKeyExists()
{
    HKEY key = nullptr;
    // Whatever keeps the key from being opened counts as its absence, not only a missing key.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The names in `directory` other than "." and "..".
std::vector<std::string> FilesIn(const std::string& directory)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((directory + "\\*").c_str(), &found);
    // A folder that cannot be listed gives the same empty list as one with nothing in it.
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileA has already filled in the first name, so the body runs before the next one is
    // asked for.
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

// An empty folder of the test's own, removed again with whatever is in it.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        // GetTempPathA ends its path with a backslash, so the name is joined on directly. The
        // process id keeps test processes running side by side out of each other's folder.
        m_path = std::string(temp) + "quillet-e2e-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~ScratchDirectory()
    {
        // RemoveDirectoryA takes only an empty folder, so the files have to go first.
        for (const std::string& name : FilesIn(m_path))
            DeleteFileA((m_path + "\\" + name).c_str());
        RemoveDirectoryA(m_path.c_str());
    }
    // A copy would remove the folder while the other object still names it.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& Path() const noexcept { return m_path; }

private:
    std::string m_path;
};

// Sets the source, clicks `button` and gives back the result, the total and the clipboard.
struct Conversion {
    std::string result;
    std::string total;
    std::string clipboard;
};

Conversion Convert(const RunningProgram& program, const std::string& source, int button)
{
    SetControlText(program.Item(IDC_SOURCE), source);
    Click(program.Item(button));
    return {ControlText(program.Item(IDC_RESULT)), ControlText(program.Item(IDC_TOTAL)), ReadClipboardText()};
}

TEST(QuilletProgram, ConvertsCopiesAndCountsWhenDrivenFromOutside)
{
    RunningProgram program(kProgram);
    ASSERT_NE(program.Window(), nullptr) << "no window \"Quillet\" from " << kProgram;

    const Conversion plain = Convert(program, R"(say "hi" at 100% in C:\dir)", IDC_CONVERT_PLAIN);
    EXPECT_EQ(plain.result, R"("say \"hi\" at 100% in C:\\dir")");
    // The source has 26 characters; two quotes and one backslash each gain a backslash, and the
    // outer quotes add two: 26 + 3 + 2 = 31. Doubling the percent sign below makes it 32.
    EXPECT_EQ(plain.total, CountMessage(31));
    EXPECT_EQ(plain.clipboard, plain.result);

    Click(program.Item(IDC_PERCENT));
    EXPECT_EQ(SendMessageA(program.Item(IDC_PERCENT), BM_GETCHECK, 0, 0), BST_CHECKED);
    const Conversion doubled = Convert(program, R"(say "hi" at 100% in C:\dir)", IDC_CONVERT_PLAIN);
    EXPECT_EQ(doubled.result, R"("say \"hi\" at 100%% in C:\\dir")");
    EXPECT_EQ(doubled.total, CountMessage(32));
    EXPECT_EQ(doubled.clipboard, doubled.result);

    // The second click takes the check off again, so the conversions below run without doubling.
    Click(program.Item(IDC_PERCENT));
    const Conversion lines = Convert(program, "a\r\nb", IDC_CONVERT_PLAIN);
    EXPECT_EQ(lines.result, "\"a\\r\\n\"\r\n\"b\"");
    // The first line is 7 characters with its quotes and written-out escapes, the real line break
    // 2 and "b" 3, which makes 12.
    EXPECT_EQ(lines.total, CountMessage(12));
    EXPECT_EQ(lines.clipboard, lines.result);

    const Conversion html = Convert(program, R"(<a href="x">)", IDC_CONVERT_HTML);
    EXPECT_EQ(html.result, R"("&lt;a href=\"x\"&gt;")");
    // Of the 12 source characters, < and > grow by three each and the two quotes by one each; with
    // the outer quotes that is 12 + 6 + 2 + 2 = 22.
    EXPECT_EQ(html.total, CountMessage(22));
    EXPECT_EQ(html.clipboard, html.result);

    Click(program.Item(IDCANCEL));
    // Starting from 1 keeps a wait that fails from passing for an exit with code 0.
    DWORD exitCode = 1;
    EXPECT_TRUE(program.WaitForExit(kExitPatienceMs, exitCode));
    EXPECT_EQ(exitCode, 0u);
}

// --- Every way of closing the window ends the process --------------------------------------------

struct CloseCase {
    const char* name;
    // A plain function pointer, so the cases can be lambdas only as long as they capture nothing.
    void (*close)(const RunningProgram& program);
};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.name;
}

class QuilletProgramClosing : public testing::TestWithParam<CloseCase> {};

TEST_P(QuilletProgramClosing, EndsTheProcessWithExitCodeZero)
{
    RunningProgram program(kProgram);
    ASSERT_NE(program.Window(), nullptr) << "no window \"Quillet\" from " << kProgram;
    EXPECT_EQ(Convert(program, "abc", IDC_CONVERT_PLAIN).total, CountMessage(5));

    GetParam().close(program);

    DWORD exitCode = 1;
    ASSERT_TRUE(program.WaitForExit(kExitPatienceMs, exitCode)) << "still running after closing";
    EXPECT_EQ(exitCode, 0u);
}

// The key cases are posted, not sent: a sent message goes straight to the window procedure and
// passes by the message loop, where dialog keys are translated. The case names become part of the
// test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Ways, QuilletProgramClosing,
    testing::Values(CloseCase{"QuitButton", [](const RunningProgram& p) { Click(p.Item(IDCANCEL)); }},
                    CloseCase{"CancelCommand",
                              [](const RunningProgram& p) { PostMessageA(p.Window(), WM_COMMAND, IDCANCEL, 0); }},
                    CloseCase{"CloseBox", [](const RunningProgram& p) { PostMessageA(p.Window(), WM_CLOSE, 0, 0); }},
                    CloseCase{"SystemMenuClose",
                              [](const RunningProgram& p) { PostMessageA(p.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
                    CloseCase{"AltF4",
                              [](const RunningProgram& p) {
                                  // Alt held: bit 29 of the key message's lParam.
                                  PostMessageA(p.Item(IDC_SOURCE), WM_SYSKEYDOWN, VK_F4, 0x203E0001);
                              }},
                    CloseCase{"EscapeKey",
                              [](const RunningProgram& p) {
                                  // The low word is a repeat count of 1, and the 1 above it is the
                                  // scan code of Escape.
                                  PostMessageA(p.Item(IDC_SOURCE), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
                              }}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// --- The About box, opened through the system menu's command -------------------------------------

bool WaitUntilGone(HWND window)
{
    // 200 tries of 50 ms give the window about ten seconds.
    for (int tries = 0; tries < 200 && IsWindow(window); ++tries)
        Sleep(50);
    // Asked afresh, so that a window that went during the last sleep still counts as gone.
    return !IsWindow(window);
}

BOOL CALLBACK CollectChildText(HWND window, LPARAM param)
{
    // The vector belongs to the caller and outlives the callback, since EnumChildWindows returns
    // only after the last child.
    reinterpret_cast<std::vector<std::string>*>(param)->push_back(ControlText(window));
    return TRUE;
}

struct AboutCloseCase {
    const char* name;
    void (*close)(HWND box);
};

void PrintTo(const AboutCloseCase& c, std::ostream* out)
{
    *out << c.name;
}

class QuilletAboutBox : public testing::TestWithParam<AboutCloseCase> {};

TEST_P(QuilletAboutBox, OpensFromTheSystemCommandShowsItsTextsAndCloses)
{
    RunningProgram program(kProgram);
    ASSERT_NE(program.Window(), nullptr) << "no window \"Quillet\" from " << kProgram;
    EXPECT_EQ(Convert(program, "abc", IDC_CONVERT_PLAIN).total, CountMessage(5));

    // Posted, because a modal box keeps its command from returning while it is open, and a sent
    // message would hold the test with it.
    PostMessageA(program.Window(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    HWND box = program.WaitForWindow("About Quillet", kExitPatienceMs);
    ASSERT_NE(box, nullptr) << "no About box";
    // An owner that is the converter window, and disabled, is what makes the box modal to it.
    EXPECT_EQ(GetWindow(box, GW_OWNER), program.Window());
    EXPECT_FALSE(IsWindowEnabled(program.Window()));
    // The first control shows the program's icon; the others show their texts.
    HWND icon = GetWindow(box, GW_CHILD);
    EXPECT_NE(SendMessageA(icon, STM_GETICON, 0, 0), 0);
    std::vector<std::string> texts;
    EnumChildWindows(box, &CollectChildText, reinterpret_cast<LPARAM>(&texts));
    // Erasing the first element of an empty vector is undefined, so this has to stop the test
    // before the icon's entry is dropped.
    ASSERT_FALSE(texts.empty());
    texts.erase(texts.begin());
    const std::vector<std::string> expected = {
        "Quillet Version 1.0",           "Copyright (C) 2026 Tarnfeld", "OK",
        "It is freeware from Tarnfeld:", QUILLET_MAIL_ADDRESS,          QUILLET_WEB_ADDRESS};
    // The order counts too: the children are listed in their Z order, the same order that puts the
    // icon first.
    EXPECT_EQ(texts, expected);

    GetParam().close(box);
    ASSERT_TRUE(WaitUntilGone(box)) << "the About box stayed open";
    EXPECT_TRUE(IsWindowEnabled(program.Window()));
    // The converter goes on as before: its boxes kept, and the next conversion works.
    EXPECT_EQ(ControlText(program.Item(IDC_TOTAL)), CountMessage(5));
    EXPECT_EQ(Convert(program, "a\"b", IDC_CONVERT_PLAIN).total, CountMessage(6));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QuilletAboutBox,
    testing::Values(
        AboutCloseCase{"OkButton", [](HWND box) { PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }},
        AboutCloseCase{"EnterKey",
                       [](HWND box) { PostMessageA(GetDlgItem(box, IDOK), WM_KEYDOWN, VK_RETURN, 0x001C0001); }},
        AboutCloseCase{"EscapeKey",
                       [](HWND box) { PostMessageA(GetDlgItem(box, IDOK), WM_KEYDOWN, VK_ESCAPE, 0x00010001); }},
        AboutCloseCase{"CloseBox", [](HWND box) { PostMessageA(box, WM_CLOSE, 0, 0); }},
        AboutCloseCase{"SystemMenuClose", [](HWND box) { PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const testing::TestParamInfo<AboutCloseCase>& info) { return std::string(info.param.name); });

// --- What the program leaves alone -----------------------------------------------------------------

TEST(QuilletProgram, IgnoresItsCommandLine)
{
    RunningProgram program(kProgram, R"(C:\no\such\file.txt /x -y "two words")");
    ASSERT_NE(program.Window(), nullptr) << "no window \"Quillet\" with arguments";

    // An empty source shows that the file name among the arguments was not taken as text to
    // convert.
    EXPECT_EQ(ControlText(program.Item(IDC_SOURCE)), "");
    EXPECT_EQ(Convert(program, "abc", IDC_CONVERT_PLAIN).result, R"("abc")");

    Click(program.Item(IDCANCEL));
    DWORD exitCode = 1;
    EXPECT_TRUE(program.WaitForExit(kExitPatienceMs, exitCode));
    EXPECT_EQ(exitCode, 0u);
}

TEST(QuilletProgram, CreatesNoRegistryKeyAndNoFile)
{
    // A key left by an earlier run would hide what this one does.
    if (SettingsKeyExists()) {
        ASSERT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey), ERROR_SUCCESS);
    }
    // Declared outside the block below, so that the program has ended before the folder is looked
    // at and removed.
    ScratchDirectory workingDirectory;
    ASSERT_TRUE(FilesIn(workingDirectory.Path()).empty());
    {
        RunningProgram program(kProgram, "", workingDirectory.Path());
        ASSERT_NE(program.Window(), nullptr) << "no window \"Quillet\" in " << workingDirectory.Path();
        // The outcome is dropped on purpose: the conversions are here only for the traces they
        // might leave.
        Convert(program, "abc", IDC_CONVERT_PLAIN);
        Convert(program, "<b>", IDC_CONVERT_HTML);
        Click(program.Item(IDC_CLEAR));
        Click(program.Item(IDCANCEL));
        DWORD exitCode = 1;
        ASSERT_TRUE(program.WaitForExit(kExitPatienceMs, exitCode));
    }

    EXPECT_FALSE(SettingsKeyExists());
    EXPECT_TRUE(FilesIn(workingDirectory.Path()).empty());
}

} // namespace
