// The link labels of the running Quillet.exe clicked from this second process, in a Wine prefix of
// their own where the shell cannot open the targets: the HTML program then gets the target on its
// command line, or the failure is named in a box owned by the converter window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LinkTargets.h"
#include "Resource.h"
#include "RunningProgram.h"
#include "TestWindows.h"

namespace {

const char* const kProgram = QUILLET_EXE;
const char* const kRecorder = QUILLET_RECORDER_EXE;
constexpr char kHtmlType[] = "QuilletRecorderPage";
constexpr DWORD kPatienceMs = 30000;
constexpr COLORREF kNormalColour = RGB(0, 0, 238);
constexpr COLORREF kVisitedColour = RGB(85, 26, 139);

std::string RecordFile()
{
    std::string path = kRecorder;
    return path.substr(0, path.find_last_of("\\/") + 1) + "recorded-command-line.txt";
}

std::string ReadFileText(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::string();
    std::string text(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    text.resize(read);
    return text;
}

// Polls until `done` holds or the patience is spent; the started programs run on their own time.
template <class Condition>
bool WaitFor(Condition done)
{
    const ULONGLONG giveUp = GetTickCount64() + kPatienceMs;
    while (!done()) {
        if (GetTickCount64() > giveUp)
            return false;
        Sleep(50);
    }
    return true;
}

void SetDefaultValue(const std::string& key, const std::string& value)
{
    RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(), static_cast<DWORD>(value.size()));
}

// The shell of this prefix knows no handler for the targets, and ".htm" names the recorder (or,
// with `associateHtml` false, nothing); the file type is removed again afterwards.
class NoShellHandlers {
public:
    explicit NoShellHandlers(bool associateHtml)
    {
        for (const char* scheme : {"mailto", "http", "https"})
            RegDeleteTreeA(HKEY_CLASSES_ROOT, scheme);
        RegDeleteTreeA(HKEY_CLASSES_ROOT, ".htm");
        if (associateHtml) {
            SetDefaultValue(".htm", kHtmlType);
            SetDefaultValue(std::string(kHtmlType) + "\\shell\\open\\command",
                            std::string("\"") + kRecorder + "\" \"%1\"");
        }
        DeleteFileA(RecordFile().c_str());
    }
    ~NoShellHandlers()
    {
        RegDeleteTreeA(HKEY_CLASSES_ROOT, ".htm");
        RegDeleteTreeA(HKEY_CLASSES_ROOT, kHtmlType);
        DeleteFileA(RecordFile().c_str());
    }
    NoShellHandlers(const NoShellHandlers&) = delete;
    NoShellHandlers& operator=(const NoShellHandlers&) = delete;
};

// A click as the pointer gives it, posted so that a box the click opens does not hold this process.
void PostClick(HWND label)
{
    PostMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// Whether some pixel of the label on the screen has `colour`: the underline is drawn in the text's
// colour, unsmoothed.
bool ShowsColour(HWND label, COLORREF colour)
{
    RECT rect;
    GetWindowRect(label, &rect);
    HDC screen = GetDC(nullptr);
    bool found = false;
    for (LONG y = rect.top; y < rect.bottom && !found; ++y)
        for (LONG x = rect.left; x < rect.right && !found; ++x)
            found = GetPixel(screen, x, y) == colour;
    ReleaseDC(nullptr, screen);
    return found;
}

struct BoxSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK FindOwnedBox(HWND window, LPARAM lParam)
{
    auto& search = *reinterpret_cast<BoxSearch*>(lParam);
    char className[16] = "";
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) == "#32770" && GetWindow(window, GW_OWNER) == search.owner && IsWindowVisible(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND OwnedBox(HWND owner)
{
    BoxSearch search{owner, nullptr};
    EnumWindows(&FindOwnedBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK CollectText(HWND window, LPARAM lParam)
{
    reinterpret_cast<std::vector<std::string>*>(lParam)->push_back(ControlText(window));
    return TRUE;
}

std::vector<std::string> ChildTexts(HWND window)
{
    std::vector<std::string> texts;
    EnumChildWindows(window, &CollectText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

void ExpectStillConverts(const RunningProgram& program)
{
    SetControlText(program.Item(IDC_SOURCE), "a\"b");
    SendMessageA(program.Item(IDC_CONVERT_PLAIN), BM_CLICK, 0, 0);
    EXPECT_EQ(ControlText(program.Item(IDC_RESULT)), "\"a\\\"b\"");
    EXPECT_EQ(ControlText(program.Item(IDC_TOTAL)), "6 characters shown and copied!");
}

struct LinkCase {
    const char* name;
    int label;
    const char* target;
};

class QuilletLinks : public testing::TestWithParam<LinkCase> {};

TEST_P(QuilletLinks, StartTheHtmlProgramWithTheTargetWhenTheShellCannot)
{
    NoShellHandlers handlers(true);
    RunningProgram program(kProgram);
    ASSERT_NE(program.Window(), nullptr) << "no window \"Quillet\" from " << kProgram;
    HWND label = program.Item(GetParam().label);
    ASSERT_TRUE(WaitFor([&] { return ShowsColour(label, kNormalColour); }));

    PostClick(label);

    ASSERT_TRUE(WaitFor([] { return GetFileAttributesA(RecordFile().c_str()) != INVALID_FILE_ATTRIBUTES; }))
        << "the recorder was not started";
    // The quoted placeholder and what follows it give way to one blank and the bare target.
    EXPECT_EQ(ReadFileText(RecordFile()), std::string("\"") + kRecorder + "\"  " + GetParam().target);
    EXPECT_TRUE(WaitFor([&] { return ShowsColour(label, kVisitedColour); })) << "the label is not visited";
    EXPECT_EQ(OwnedBox(program.Window()), nullptr);
    ExpectStillConverts(program);
}

TEST_P(QuilletLinks, NameTheShellsFailureInABoxOwnedByTheWindow)
{
    NoShellHandlers handlers(false);
    RunningProgram program(kProgram);
    ASSERT_NE(program.Window(), nullptr) << "no window \"Quillet\" from " << kProgram;
    HWND label = program.Item(GetParam().label);

    PostClick(label);

    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = OwnedBox(program.Window())) != nullptr; })) << "no failure box";
    EXPECT_EQ(ControlText(box), "Quillet");
    const std::vector<std::string> texts = ChildTexts(box);
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "Unable to open hyperlink:\n\nThere is no application associated\n"
                        "with the given filename extension."),
              texts.end());
    EXPECT_FALSE(IsWindowEnabled(program.Window())) << "the box is modal to the window";

    PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    EXPECT_TRUE(IsWindowEnabled(program.Window()));
    EXPECT_FALSE(ShowsColour(label, kVisitedColour));
    EXPECT_EQ(GetFileAttributesA(RecordFile().c_str()), INVALID_FILE_ATTRIBUTES);
    ExpectStillConverts(program);
}

INSTANTIATE_TEST_SUITE_P(BothLabels, QuilletLinks,
                         testing::Values(LinkCase{"Mail", IDC_MAIL_LINK, QUILLET_MAIL_TARGET},
                                         LinkCase{"Web", IDC_WEB_LINK, QUILLET_WEB_ADDRESS}),
                         [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

} // namespace
