// The About box: its item on the converter's system menu, opening it with the system command,
// closing it every way, its own link labels; made from the real templates and driven from inside
// the modal loops.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ConverterDialog.h"
#include "FrameworkSeamRecorder.h"
#include "LinkLabelSystem.h"
#include "LinkTargets.h"
#include "ModalSteps.h"
#include "SeamRestorer.h"
#include "Resource.h"
#include "TestWindows.h"

namespace {

// The text colours the launch tests expect of a link label before and after it has opened its
// target.
constexpr COLORREF kNormalColour = RGB(0, 0, 238);
constexpr COLORREF kVisitedColour = RGB(85, 26, 139);

// The buffer starts empty, so an item without text gives an empty string. A text over 63
// characters would come back cut.
std::string MenuText(HMENU menu, int position)
{
    char text[64] = "";
    GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
    return text;
}

// The position must exist: for a missing item GetMenuState returns -1, which has every bit set and
// would read as a separator.
bool IsSeparator(HMENU menu, int position)
{
    return (GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) & MF_SEPARATOR) != 0;
}

// The system menu's last two items, and how many it has.
struct SystemMenuEnd {
    int count = 0;
    bool separatorBeforeLast = false;
    bool lastIsSeparator = false;
    UINT lastId = 0;
    std::string lastText;
};

SystemMenuEnd ReadSystemMenuEnd(HWND dialog)
{
    // FALSE asks for the window's own copy of the menu, with what the dialog has added to it; TRUE
    // would put the standard menu back. The window has to exist, so this is called from a step
    // inside the modal loop.
    HMENU menu = GetSystemMenu(dialog, FALSE);
    SystemMenuEnd end;
    end.count = GetMenuItemCount(menu);
    end.separatorBeforeLast = IsSeparator(menu, end.count - 2);
    end.lastIsSeparator = IsSeparator(menu, end.count - 1);
    end.lastId = GetMenuItemID(menu, end.count - 1);
    end.lastText = MenuText(menu, end.count - 1);
    return end;
}

std::string TestFolderFile(const char* name)
{
    char path[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length);
    // Cuts after the last backslash and keeps it: "C:\t\a.exe" gives "C:\t\" and then the name. A
    // full path makes the load independent of the current directory.
    return folder.substr(0, folder.rfind('\\') + 1) + name;
}

// The program's resources taken from a library with the same dialogs and no About item text, as a
// language library that lacks string 101 would give them.
class ResourcesWithoutAboutItem {
public:
    // The handle in use is saved before anything changes. The library is loaded as data, since
    // only its resources are wanted and none of its code has to run.
    ResourcesWithoutAboutItem()
        : m_saved(AfxGetResourceHandle()),
          m_library(
              LoadLibraryExA(TestFolderFile("app_without_about_item.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
        // When the load fails the program's own resources stay in place, so a test has to ask
        // Loaded() before it relies on the exchange.
        if (m_library)
            AfxSetResourceHandle(m_library);
    }
    ~ResourcesWithoutAboutItem()
    {
        // The old handle goes back first, so that the framework is not left with the handle of a
        // library already freed.
        AfxSetResourceHandle(m_saved);
        if (m_library)
            FreeLibrary(m_library);
    }
    // A copy would free the same library a second time.
    ResourcesWithoutAboutItem(const ResourcesWithoutAboutItem&) = delete;
    ResourcesWithoutAboutItem& operator=(const ResourcesWithoutAboutItem&) = delete;

    bool Loaded() const { return m_library != nullptr; }

private:
    HINSTANCE m_saved;
    HMODULE m_library;
};

// The converter runs as the program's main window, which the About box takes as its owner.
INT_PTR RunAsMainWindow(CConverterDialog& dialog, std::vector<ModalStep> steps)
{
    // Set before the loop starts, because the steps open the box from inside it.
    AfxGetApp()->m_pMainWnd = &dialog;
    return RunModalSteps(dialog, std::move(steps));
}

// Runs the dialog twice, with and without the item's text, and compares the ends of the two menus.
// Each menu is read in a step, while the window exists, and judged after the loop has ended.
TEST(AboutItem, EndsTheSystemMenuBehindASeparatorOfItsOwn)
{
    SystemMenuEnd withItem;
    {
        CConverterDialog dialog;
        RunModalSteps(dialog, {[&](HWND d) { withItem = ReadSystemMenuEnd(d); }});
    }
    SystemMenuEnd withoutItem;
    {
        // Declared before the dialog, so the other resources are in use when the dialog is made
        // and are put back only after it is destroyed.
        ResourcesWithoutAboutItem resources;
        ASSERT_TRUE(resources.Loaded()) << "app_without_about_item.dll is missing";
        CConverterDialog dialog;
        RunModalSteps(dialog, {[&](HWND d) { withoutItem = ReadSystemMenuEnd(d); }});
    }

    EXPECT_TRUE(withItem.separatorBeforeLast);
    // Windows uses the low four bits of a WM_SYSCOMMAND command itself, so an item's own id has
    // them clear, and it lies below 0xF000, where the system's commands begin.
    EXPECT_EQ(withItem.lastId, static_cast<UINT>(0x0010));
    EXPECT_EQ(withItem.lastText, "&About Quillet...");
    // Neither the item nor its separator: the standard menu as it was.
    EXPECT_EQ(withoutItem.count, withItem.count - 2);
    EXPECT_FALSE(withoutItem.lastIsSeparator);
    EXPECT_NE(withoutItem.lastId, static_cast<UINT>(0x0010));
}

// --- Opening it ------------------------------------------------------------------------------------

// What a step sees of the innermost modal dialog when it runs after a system command.
struct Opened {
    std::string caption;
    // The defaults are the values of a box that did not open: an enabled converter and no owner.
    // If the observing step never ran, the checks for an opened box fail.
    bool converterEnabled = true;
    HWND owner = nullptr;
    RECT box{};
    RECT converter{};
    int focusId = 0;
};

Opened ObserveInnermost(HWND innermost, HWND converter)
{
    Opened seen;
    seen.caption = ControlText(innermost);
    seen.converterEnabled = IsWindowEnabled(converter) != FALSE;
    seen.owner = GetWindow(innermost, GW_OWNER);
    GetWindowRect(innermost, &seen.box);
    GetWindowRect(converter, &seen.converter);
    // GetFocus answers only for the calling thread, so this has to run on the thread of the
    // dialogs. Without a focused window the id is 0.
    seen.focusId = GetDlgCtrlID(GetFocus());
    return seen;
}

struct CommandCase {
    const char* name;
    // The whole wParam of the message, low four bits included.
    WPARAM command;
    bool opens;
};

// googletest finds this overload by the argument's type and prints the case's name in place of the
// bytes of the struct.
void PrintTo(const CommandCase& c, std::ostream* out)
{
    *out << c.name;
}

class AboutCommand : public testing::TestWithParam<CommandCase> {};

// The first step posts the command and the second looks at whichever dialog is then innermost: the
// box if it opened, otherwise still the converter. The expectations wait until the loop is over.
TEST_P(AboutCommand, OpensTheBoxForItsSixteenCommandsOnly)
{
    CConverterDialog dialog;
    HWND converter = nullptr;
    Opened seen;

    RunAsMainWindow(dialog, {
                                [&](HWND d) {
                                    converter = d;
                                    // Posted, not sent: the box runs its own modal loop inside the
                                    // command, and a sent message would keep this step from
                                    // returning until the box closed.
                                    PostMessageA(d, WM_SYSCOMMAND, GetParam().command, 0);
                                },
                                [&](HWND innermost) {
                                    seen = ObserveInnermost(innermost, converter);
                                    // Cancels the box only. With NextCommand the innermost dialog
                                    // is the converter itself, and this step leaves it alone.
                                    if (innermost != converter)
                                        PostMessageA(innermost, WM_COMMAND, IDCANCEL, 0);
                                },
                            });

    // Without a box there is no owner, focus or position to check, so these cases end here. The
    // caption also shows that the second step ran, as it would otherwise be empty.
    if (!GetParam().opens) {
        EXPECT_EQ(seen.caption, "Quillet");
        EXPECT_TRUE(seen.converterEnabled);
        return;
    }
    EXPECT_EQ(seen.caption, "About Quillet");
    EXPECT_EQ(seen.owner, converter);
    EXPECT_FALSE(seen.converterEnabled) << "the converter takes no input while the box is open";
    EXPECT_EQ(seen.focusId, IDOK);
    // Centred over the converter.
    EXPECT_NEAR(seen.box.left - seen.converter.left, seen.converter.right - seen.box.right, 1);
    // One pixel of difference is allowed because an odd spare height cannot be halved: 101 splits
    // into 50 and 51.
    EXPECT_NEAR(seen.box.top - seen.converter.top, seen.converter.bottom - seen.box.bottom, 1);
}

// Masking off the low four bits turns 0x0013 and 0x001F into 0x0010, the item's command, while
// 0x0020 stays as it is and belongs to another command.
INSTANTIATE_TEST_SUITE_P(Commands, AboutCommand,
                         testing::Values(CommandCase{"AboutItem", 0x0010, true},
                                         CommandCase{"WithLowBitsSet", 0x0013, true},
                                         CommandCase{"LastOfTheSixteen", 0x001F, true},
                                         CommandCase{"NextCommand", 0x0020, false}),
                         [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// --- Closing it ------------------------------------------------------------------------------------

struct CloseCase {
    const char* name;
    // A plain function pointer, so the lambdas in the list of ways may capture nothing; each gets
    // the box as its argument.
    void (*close)(HWND box);
};

void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.name;
}

class AboutBoxClosing : public testing::TestWithParam<CloseCase> {};

// Four steps take turns: fill the converter and open the box, close it in the way under test, look
// at the converter and open the box again, close that one. The converter's contents are compared
// from before the first opening to after the first closing.
TEST_P(AboutBoxClosing, LeavesTheConverterAsItWasAndCanBeOpenedAgainAtOnce)
{
    CConverterDialog dialog;
    HWND converter = nullptr;
    std::string before[3];
    std::string after[3];
    // Neither checked nor unchecked, so a step that did not run cannot pass for either state.
    LRESULT percentAfter = -1;
    std::string firstCaption;
    std::string secondCaption;
    bool enabledBetween = false;
    const int boxes[] = {IDC_SOURCE, IDC_RESULT, IDC_TOTAL};

    RunAsMainWindow(dialog, {
                                [&](HWND d) {
                                    converter = d;
                                    // A conversion with the percent option checked puts text in
                                    // all three boxes, so anything the About box cleared or reset
                                    // would show in the comparison.
                                    SetControlText(GetDlgItem(d, IDC_SOURCE), "a \"b\"");
                                    SendMessageA(GetDlgItem(d, IDC_PERCENT), BM_CLICK, 0, 0);
                                    SendMessageA(GetDlgItem(d, IDC_CONVERT_PLAIN), BM_CLICK, 0, 0);
                                    for (int i = 0; i < 3; ++i)
                                        before[i] = ControlText(GetDlgItem(d, boxes[i]));
                                    PostMessageA(d, WM_SYSCOMMAND, 0x0010, 0);
                                },
                                [&](HWND box) {
                                    firstCaption = ControlText(box);
                                    GetParam().close(box);
                                },
                                [&](HWND d) {
                                    // The innermost dialog being the converter again shows that
                                    // the box has gone; being enabled shows that it takes input
                                    // again.
                                    enabledBetween = d == converter && IsWindowEnabled(d);
                                    for (int i = 0; i < 3; ++i)
                                        after[i] = ControlText(GetDlgItem(d, boxes[i]));
                                    percentAfter = SendMessageA(GetDlgItem(d, IDC_PERCENT), BM_GETCHECK, 0, 0);
                                    // Asked for in the very step that first sees the box closed,
                                    // with no other action in between.
                                    PostMessageA(d, WM_SYSCOMMAND, 0x0010, 0);
                                },
                                [&](HWND box) {
                                    secondCaption = ControlText(box);
                                    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
                                },
                            });

    EXPECT_EQ(firstCaption, "About Quillet");
    EXPECT_TRUE(enabledBetween) << "the converter was not enabled again";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(after[i], before[i]);
    EXPECT_EQ(percentAfter, BST_CHECKED);
    EXPECT_EQ(secondCaption, "About Quillet");
}

// The button and the two messages are aimed at the box or its control. Enter and Escape go to
// whatever has the focus instead, so these two cases also need the focus to be inside the box.
INSTANTIATE_TEST_SUITE_P(
    Ways, AboutBoxClosing,
    testing::Values(CloseCase{"OkButton", [](HWND box) { PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0); }},
                    CloseCase{"Enter", [](HWND) { PressKey(GetFocus(), VK_RETURN, 0x1C); }},
                    CloseCase{"Escape", [](HWND) { PressKey(GetFocus(), VK_ESCAPE, 0x01); }},
                    CloseCase{"CloseBox", [](HWND box) { PostMessageA(box, WM_CLOSE, 0, 0); }},
                    CloseCase{"SystemMenuClose", [](HWND box) { PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0); }}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// --- Its link labels -------------------------------------------------------------------------------

TEST(AboutBoxLinks, ShowTheFullTargetsInTheirTooltips)
{
    CConverterDialog dialog;
    std::string mailText;
    std::string mailTip;
    std::string webTip;

    RunAsMainWindow(dialog, {
                                [&](HWND d) { PostMessageA(d, WM_SYSCOMMAND, 0x0010, 0); },
                                [&](HWND box) {
                                    HWND mail = GetDlgItem(box, IDC_MAIL_LINK);
                                    HWND web = GetDlgItem(box, IDC_WEB_LINK);
                                    mailText = ControlText(mail);
                                    // Text and tooltips are read while the box is open, as its
                                    // controls are destroyed with it.
                                    mailTip = TipText(TooltipOf(mail), mail);
                                    webTip = TipText(TooltipOf(web), web);
                                    PostMessageA(box, WM_COMMAND, IDOK, 0);
                                },
                            });

    // The mail label shows one constant, the address, and its tooltip another, the target. The web
    // label's tooltip is compared with the address itself.
    EXPECT_EQ(mailText, QUILLET_MAIL_ADDRESS);
    EXPECT_EQ(mailTip, QUILLET_MAIL_TARGET);
    EXPECT_EQ(webTip, QUILLET_WEB_ADDRESS);
}

// The shell answers with `g_shellResult`; nothing else of the system is asked.
int g_shellResult = 0;

// Reads g_shellResult at the moment of the call, so a test sets it before it clicks. ShellExecute
// reports success by a value above 32 and an error by a smaller one, cast to a handle.
HINSTANCE WINAPI AnswerShell(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT)
{
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(g_shellResult));
}

// Every key is reported as missing, so what this machine's registry holds has no influence on the
// tests. The handle parameter is left unwritten.
LONG WINAPI NoSuchKey(HKEY, LPCSTR, DWORD, REGSAM, PHKEY)
{
    return ERROR_FILE_NOT_FOUND;
}

BOOL WINAPI SilentBeep(UINT)
{
    return TRUE;
}

// Replaces three system calls of the link labels for the length of one test, so that a click
// starts no program, reads no registry key and makes no sound.
class AboutBoxLaunch : public testing::Test {
protected:
    AboutBoxLaunch()
    {
        LinkLabelCalls().shellExecute = &AnswerShell;
        LinkLabelCalls().regOpenKeyEx = &NoSuchKey;
        LinkLabelCalls().messageBeep = &SilentBeep;
    }

    static void ClickLabel(HWND box, int id)
    {
        HWND label = GetDlgItem(box, id);
        // Both messages are sent, so the click has been dealt with in full when this returns. The
        // button goes down and up at the same point inside the label.
        SendMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
        SendMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(1, 1));
    }
    static COLORREF LabelColour(HWND box, int id) { return AskColours(box, GetDlgItem(box, id)).text; }

private:
    // A member is built before the constructor's body runs, so this one exists before the three
    // calls are replaced.
    SeamRestorer<LinkLabelSystem, &LinkLabelCalls> m_restorer;
};

TEST_F(AboutBoxLaunch, AVisitedLabelIsUnvisitedInTheNextOpening)
{
    // Above 32, so the label takes the opening as a success.
    g_shellResult = 42;
    CConverterDialog dialog;
    COLORREF afterClick = 0;
    COLORREF otherAfterClick = 0;
    COLORREF nextOpening = 0;

    RunAsMainWindow(dialog, {
                                [&](HWND d) { PostMessageA(d, WM_SYSCOMMAND, 0x0010, 0); },
                                [&](HWND box) {
                                    ClickLabel(box, IDC_WEB_LINK);
                                    afterClick = LabelColour(box, IDC_WEB_LINK);
                                    // The other label is asked as well: a visit has to mark only
                                    // the label that was clicked.
                                    otherAfterClick = LabelColour(box, IDC_MAIL_LINK);
                                    PostMessageA(box, WM_COMMAND, IDOK, 0);
                                },
                                [&](HWND d) { PostMessageA(d, WM_SYSCOMMAND, 0x0010, 0); },
                                [&](HWND box) {
                                    // The same converter opens a second box here; its web label
                                    // was not clicked and must start in the normal colour.
                                    nextOpening = LabelColour(box, IDC_WEB_LINK);
                                    PostMessageA(box, WM_COMMAND, IDOK, 0);
                                },
                            });

    EXPECT_EQ(afterClick, kVisitedColour);
    EXPECT_EQ(otherAfterClick, kNormalColour);
    EXPECT_EQ(nextOpening, kNormalColour);
}

TEST_F(AboutBoxLaunch, AFailedOpenIsReportedOverTheBoxWhichStaysOpen)
{
    // SE_ERR_NOASSOC is 31, not above 32, so the label takes the opening as failed.
    g_shellResult = SE_ERR_NOASSOC;
    SeamRecorder recorder;
    CConverterDialog dialog;
    HWND aboutBox = nullptr;
    HWND stillInnermost = nullptr;

    RunAsMainWindow(dialog, {
                                [&](HWND d) { PostMessageA(d, WM_SYSCOMMAND, 0x0010, 0); },
                                [&](HWND box) {
                                    aboutBox = box;
                                    // Nothing is posted to close the box after the click. The next
                                    // step therefore finds the same window, unless the failure
                                    // itself has closed it.
                                    ClickLabel(box, IDC_MAIL_LINK);
                                },
                                [&](HWND innermost) {
                                    stillInnermost = innermost;
                                    PostMessageA(innermost, WM_COMMAND, IDOK, 0);
                                },
                            });

    ASSERT_EQ(recorder.boxes.size(), 1u);
    // The message has to belong to the About box, the innermost dialog at the time, and not to the
    // converter beneath it.
    EXPECT_EQ(recorder.boxes[0].owner, aboutBox);
    EXPECT_EQ(recorder.boxes[0].caption, "app_dialog_tests");
    EXPECT_EQ(recorder.boxes[0].text, "Unable to open hyperlink:\n\nThere is no application associated\n"
                                      "with the given filename extension.");
    EXPECT_EQ(stillInnermost, aboutBox);
}

} // namespace
