// Opening a label's target: the shell first, then the command registered for ".htm" files with the
// target on its line, and the box that names a failure. The system's answers come from a made-up
// world behind the label's seam, so every result code and registry content can be had.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FrameworkSeamRecorder.h"
#include "LabelHarness.h"

namespace {

// Replaces the system calls a label makes to open its target with functions that answer from one
// World and log what they were asked. The fixture installs them and points g_world at its own
// World. Tests then call the label's launching functions directly or click a bound label, and
// compare the returned code, the logged calls, the command lines and the recorded boxes. The shell
// fails by default, so a test reaches the registry fallback unless it sets another shell result.
constexpr char kTarget[] = "http://quillet.example/";
constexpr char kHtmlType[] = "QuilletTestPage";
constexpr char kHtmlCommandKey[] = "QuilletTestPage\\shell\\open\\command";

struct RegistryValue {
    DWORD type;
    std::string bytes; // stored as they are: a string value carries its own terminator
};

RegistryValue Text(const std::string& text)
{
    // Adding '\0' appends a real byte that size() counts, as the registry counts a string's
    // terminator: "abc" is stored as 4 bytes.
    return {REG_SZ, text + '\0'};
}

// What the system answers, and every call the label made, in order.
struct World {
    // The shell reports success by a value over 32. SE_ERR_NOASSOC is 31, so the fallback is tried
    // unless a test changes this.
    int shellResult = SE_ERR_NOASSOC;
    // The command launcher succeeds with values over 31. A returned 33 also shows that the answer
    // came from it and not from the shell's 31.
    UINT commandResult = 33;
    std::map<std::string, std::optional<RegistryValue>> keys; // nullopt: a key without a default value
    std::vector<std::string> calls;
    std::vector<std::string> commandLines;
    // Grows with each successful open and never shrinks, so a handle keeps pointing at its own
    // name after later opens.
    std::vector<std::string> openedKeys;
    // Shared by the shell and the command launcher, in call order.
    std::vector<UINT> showCommands;
    int openKeys = 0; // opened and not yet closed
    SeamRecorder* boxes = nullptr;
    // SIZE_MAX means no beep yet, so a test expecting 0 also fails when the beep never sounds.
    size_t boxesAtBeep = SIZE_MAX;
};
// The fakes must have the system's signatures, which leave no room for a context argument, so they
// find the current test's World here. It is set only while a LaunchTest fixture exists.
World* g_world = nullptr;

HINSTANCE WINAPI FakeShellExecute(HWND owner, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                                  INT showCommand)
{
    g_world->calls.push_back(std::string("shell ") + (verb ? verb : "(none)") + " " + file);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(parameters, nullptr);
    EXPECT_EQ(directory, nullptr);
    g_world->showCommands.push_back(static_cast<UINT>(showCommand));
    // The real call also returns its code disguised as a handle. Going through INT_PTR gives the
    // integer pointer width first, so the caller can turn it back into the same number.
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(g_world->shellResult));
}

// A key handle is the index of its name in openedKeys, plus one.
LONG WINAPI FakeOpenKey(HKEY root, LPCSTR name, DWORD options, REGSAM access, PHKEY key)
{
    // Logged before the lookup, so an open that fails still shows in the call list.
    g_world->calls.push_back(std::string("open ") + name);
    EXPECT_EQ(root, HKEY_CLASSES_ROOT);
    EXPECT_EQ(options, 0u);
    EXPECT_EQ(access, static_cast<REGSAM>(KEY_QUERY_VALUE));
    if (!g_world->keys.count(name))
        return ERROR_FILE_NOT_FOUND;
    // The name goes in before the size is taken: the first key opened gets handle 1, the second 2,
    // and no valid handle is null.
    g_world->openedKeys.push_back(name);
    ++g_world->openKeys;
    *key = reinterpret_cast<HKEY>(static_cast<INT_PTR>(g_world->openedKeys.size()));
    return ERROR_SUCCESS;
}

// Behaves as the registry does: a buffer too small gets ERROR_MORE_DATA and the size needed, and
// whatever it holds then is not to be trusted, so it is filled with rubbish.
LONG WINAPI FakeQueryValue(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size)
{
    g_world->calls.push_back("query");
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(reserved, nullptr);
    // Takes off the one that FakeOpenKey added: handle 1 is openedKeys[0]. A number outside the
    // list makes at() throw instead of reading a wrong name.
    const std::string& keyName = g_world->openedKeys.at(static_cast<size_t>(reinterpret_cast<INT_PTR>(key)) - 1);
    const std::optional<RegistryValue>& value = g_world->keys.at(keyName);
    // The key exists but has no default value: opening it worked, the query fails, and the caller
    // still has a key to close.
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    *type = value->type;
    // A value of exactly the buffer's size fits. One byte more takes this branch.
    if (value->bytes.size() > *size) {
        // No terminator is written, so a caller that used the buffer after this failure would end
        // up with a visible run of X.
        std::memset(data, 'X', *size);
        *size = static_cast<DWORD>(value->bytes.size());
        return ERROR_MORE_DATA;
    }
    // Copies the stored bytes and adds nothing, so a string stored without its terminator arrives
    // without one and the caller has to notice.
    std::memcpy(data, value->bytes.data(), value->bytes.size());
    *size = static_cast<DWORD>(value->bytes.size());
    return ERROR_SUCCESS;
}

LONG WINAPI FakeCloseKey(HKEY)
{
    g_world->calls.push_back("close");
    // A key closed twice takes the count below zero, which the fixture's final check for 0 reports
    // just as it does a key left open.
    --g_world->openKeys;
    return ERROR_SUCCESS;
}

UINT WINAPI FakeWinExec(LPCSTR commandLine, UINT showCommand)
{
    g_world->calls.push_back("exec");
    // Stored as a copy, because the text belongs to the caller and may be gone when the test looks
    // at it.
    g_world->commandLines.push_back(commandLine);
    g_world->showCommands.push_back(showCommand);
    return g_world->commandResult;
}

BOOL WINAPI FakeBeep(UINT type)
{
    g_world->calls.push_back("beep " + std::to_string(type));
    // Captures how many boxes had been shown at this moment. With 0 here and 1 at the end, the
    // beep came first.
    g_world->boxesAtBeep = g_world->boxes ? g_world->boxes->boxes.size() : 0;
    return TRUE;
}

// The label's launching calls answered by a World, the framework's box recorded; both put back.
class LaunchTest : public testing::Test {
protected:
    // Members are built before this body runs, so the restorer and the box recorder are in place
    // before the first call is replaced.
    LaunchTest()
    {
        world.boxes = &boxes;
        g_world = &world;
        // Must be a reference: the assignments below have to change the shared table, not a copy
        // of it.
        LinkLabelSystem& calls = LinkLabelCalls();
        calls.shellExecute = &FakeShellExecute;
        calls.regOpenKeyEx = &FakeOpenKey;
        calls.regQueryValueEx = &FakeQueryValue;
        calls.regCloseKey = &FakeCloseKey;
        calls.winExec = &FakeWinExec;
        calls.messageBeep = &FakeBeep;
    }
    // This body runs before the members are destroyed, so the World can still be checked, and
    // g_world is cleared before the World it points to goes.
    ~LaunchTest() override
    {
        EXPECT_EQ(world.openKeys, 0) << "a registry key was left open";
        g_world = nullptr;
    }

    // Registers in two steps, as the registry does: the default value of ".htm" names a file type,
    // and the default value of that type's open command key holds the command line.
    void RegisterHtmlCommand(const std::string& command)
    {
        world.keys[".htm"] = Text(kHtmlType);
        world.keys[kHtmlCommandKey] = Text(command);
    }

    LinkLabelCallsRestorer restorer;
    SeamRecorder boxes;
    World world;
};

// --- The failure box ---------------------------------------------------------------------------------

struct FailureCase {
    int result;
    const char* reason;
};

class LaunchFailureBox : public LaunchTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(LaunchFailureBox, NamesTheReasonUnderTheHeading)
{
    TestLabel::ShowLaunchFailure(GetParam().result);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, std::string("Unable to open hyperlink:\n\n") + GetParam().reason);
    EXPECT_EQ(boxes.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}

// Besides the codes with a text of their own, the rows take numbers between them (1, 4, 25), a
// negative one, and INT_MIN, whose 11 characters are the longest an int can print.
INSTANTIATE_TEST_SUITE_P(
    EveryCode, LaunchFailureBox,
    testing::Values(FailureCase{0, "The operating system is out\nof memory or resources."},
                    FailureCase{2, "The specified file was not found."},
                    FailureCase{3, "The specified path was not found."},
                    FailureCase{5, "The operating system denied\naccess to the specified file."},
                    FailureCase{8, "There was not enough memory to complete the operation."},
                    FailureCase{11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
                    FailureCase{26, "A sharing violation occurred. "},
                    FailureCase{27, "The filename association is\nincomplete or invalid."},
                    FailureCase{28, "The DDE transaction could not\nbe completed because the request timed out."},
                    FailureCase{29, "The DDE transaction failed."},
                    FailureCase{30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere "
                                    "being processed."},
                    FailureCase{31, "There is no application associated\nwith the given filename extension."},
                    FailureCase{32, "The specified dynamic-link library was not found."},
                    FailureCase{1, "Unknown Error (1) occurred."}, FailureCase{4, "Unknown Error (4) occurred."},
                    FailureCase{25, "Unknown Error (25) occurred."}, FailureCase{-1, "Unknown Error (-1) occurred."},
                    FailureCase{INT_MIN, "Unknown Error (-2147483648) occurred."}),
    [](const testing::TestParamInfo<FailureCase>& info) {
        const int result = info.param.result;
        // Test names may not contain a minus sign, so -1 becomes "Minus1". The widening comes
        // before the negation because -INT_MIN does not fit an int.
        return result < 0 ? "Minus" + std::to_string(-static_cast<long long>(result)) : "Code" + std::to_string(result);
    });

// --- The shell first, the HTML program second ----------------------------------------------------------

TEST_F(LaunchTest, ASuccessfulShellOpenReadsNoRegistryAndStartsNothing)
{
    world.shellResult = 42;
    // A usable command is registered on purpose: the registry stays unread because the shell
    // succeeded, not because nothing was there to find.
    RegisterHtmlCommand("X:\\web.exe \"%1\"");

    EXPECT_EQ(TestLabel::LaunchTarget(kTarget, SW_SHOW), 42);
    EXPECT_EQ(world.calls, std::vector<std::string>{std::string("shell open ") + kTarget});
    EXPECT_EQ(world.showCommands, std::vector<UINT>{SW_SHOW});
}

TEST_F(LaunchTest, TheFallbackReadsTheTypeThenItsOpenCommandThenStartsIt)
{
    RegisterHtmlCommand("X:\\web.exe \"%1\"");
    world.commandResult = 33;

    EXPECT_EQ(TestLabel::LaunchTarget(kTarget, SW_SHOW), 33);
    // The exact order matters: the type's key is closed before the command's key is opened, and
    // both are closed before anything starts.
    const std::vector<std::string> expected = {std::string("shell open ") + kTarget,   "open .htm", "query", "close",
                                               std::string("open ") + kHtmlCommandKey, "query",     "close", "exec"};
    EXPECT_EQ(world.calls, expected);
    EXPECT_EQ(world.showCommands, (std::vector<UINT>{SW_SHOW, SW_SHOW}));
}

TEST_F(LaunchTest, AFailedCommandGivesTheCommandLaunchersResult)
{
    RegisterHtmlCommand("X:\\missing.exe %1");
    // The shell answers 31 and the launcher 2, so the 2 expected below shows that the later
    // failure replaces the earlier one.
    world.commandResult = ERROR_FILE_NOT_FOUND;

    EXPECT_EQ(TestLabel::LaunchTarget(kTarget, SW_SHOW), ERROR_FILE_NOT_FOUND);
}

// Where the target goes on the registered command's line.
struct CommandCase {
    const char* name;
    const char* registered;
    const char* target;
    const char* started;
};

class LaunchCommandLine : public LaunchTest, public testing::WithParamInterface<CommandCase> {};

TEST_P(LaunchCommandLine, PutsTheTargetWhereThePlaceholderWas)
{
    RegisterHtmlCommand(GetParam().registered);

    EXPECT_EQ(TestLabel::LaunchTarget(GetParam().target, SW_SHOW), 33);
    EXPECT_EQ(world.commandLines, std::vector<std::string>{GetParam().started});
}

// The command is cut where the placeholder starts, then a blank and the target are added, and
// whatever followed the placeholder is lost. With "T", the command X:\web.exe %1 -x becomes
// X:\web.exe, two blanks and T. The quoted form is looked for first through the whole command, so
// a bare %1 before it stays in the line as plain text.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, LaunchCommandLine,
    testing::Values(
        // The blank before the placeholder stays, and one more is added.
        CommandCase{"QuotedPlaceholder", "\"X:\\web.exe\" -n \"%1\"", "T", "\"X:\\web.exe\" -n  T"},
        CommandCase{"BarePlaceholderDropsTheTail", "X:\\web.exe %1 -x", "T", "X:\\web.exe  T"},
        CommandCase{"NoPlaceholder", "X:\\web.exe", "T", "X:\\web.exe T"},
        CommandCase{"QuotedPlaceholderDecidesOverAnEarlierBareOne", "X:\\web.exe %1 \"%1\"", "T", "X:\\web.exe %1  T"},
        CommandCase{"TargetWithBlanksGoesUnquoted", "X:\\web.exe \"%1\"", "a b c", "X:\\web.exe  a b c"},
        CommandCase{"MailTarget", "X:\\web.exe \"%1\"", "mailto:a@b.example?subject=[x]",
                    "X:\\web.exe  mailto:a@b.example?subject=[x]"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

// --- Bounds: nothing is read or written past the value or the command buffer ---------------------------

// A registered command of the longest length a value holds: 259 bytes and the terminator.
std::string LongestCommand()
{
    // Three characters of "X:\" and 256 of 'w' make 259. Text() adds the terminator, giving a
    // stored value of 260 bytes.
    return "X:\\" + std::string(259 - 3, 'w');
}

TEST_F(LaunchTest, TheLongestCommandLineThatFitsIsStartedAndOneByteMoreIsNot)
{
    RegisterHtmlCommand(LongestCommand());
    // The command, a blank, the target and the terminator fill the 520 bytes exactly.
    const std::string fits(520 - 259 - 1 - 1, 't');
    EXPECT_EQ(TestLabel::LaunchTarget(fits.c_str(), SW_SHOW), 33);
    ASSERT_EQ(world.commandLines.size(), 1u);
    EXPECT_EQ(world.commandLines[0], LongestCommand() + " " + fits);

    // The target grows from 259 to 260 characters, so the line would need 259 + 1 + 260 + 1 = 521
    // bytes. It is dropped rather than shortened, and the shell's own code comes back.
    const std::string tooLong = fits + 't';
    EXPECT_EQ(TestLabel::LaunchTarget(tooLong.c_str(), SW_SHOW), SE_ERR_NOASSOC);
    EXPECT_EQ(world.commandLines.size(), 1u) << "a command line too long for its buffer was started";
}

struct RegistryCase {
    const char* name;
    std::optional<RegistryValue> htmType;     // the default value of ".htm"
    std::optional<RegistryValue> openCommand; // the default value of its open command
    bool started;
};

class LaunchRegistryRead : public LaunchTest, public testing::WithParamInterface<RegistryCase> {};

// A read that cannot give a whole text is a failed read: the shell's result stands.
TEST_P(LaunchRegistryRead, StartsOnlyWhatWasReadWhole)
{
    // Assigning the optional creates the key even for nullopt, so these rows test a key without a
    // value, not a missing key.
    world.keys[".htm"] = GetParam().htmType;
    world.keys[kHtmlCommandKey] = GetParam().openCommand;

    const int result = TestLabel::LaunchTarget(kTarget, SW_SHOW);
    // 33 can come only from the command launcher and SE_ERR_NOASSOC only from the shell, so the
    // result tells which of them had the last word.
    EXPECT_EQ(result, GetParam().started ? 33 : SE_ERR_NOASSOC);
    EXPECT_EQ(world.commandLines.size(), GetParam().started ? 1u : 0u);
}

// The length rows stand on both sides of the limit: 259 characters and the terminator make 260
// bytes and pass, while 260 characters make 261 and are refused. The REG_DWORD row passes its
// length of 4 explicitly, since a plain literal would end at its first zero byte. The row without
// a terminator has the right type and a short length, so only a look at its last byte can refuse
// it.
INSTANTIATE_TEST_SUITE_P(
    Values, LaunchRegistryRead,
    testing::Values(RegistryCase{"Whole", Text(kHtmlType), Text("X:\\web.exe"), true},
                    RegistryCase{"ValueOf259Bytes", Text(kHtmlType), Text(LongestCommand()), true},
                    RegistryCase{"ValueOf260Bytes", Text(kHtmlType), Text(LongestCommand() + "w"), false},
                    RegistryCase{"ValueFarTooLong", Text(kHtmlType), Text(std::string(4000, 'w')), false},
                    RegistryCase{"TypeWithoutDefaultValue", std::nullopt, Text("X:\\web.exe"), false},
                    RegistryCase{"CommandKeyWithoutDefaultValue", Text(kHtmlType), std::nullopt, false},
                    RegistryCase{"TypeNotAString", RegistryValue{REG_DWORD, std::string("\x01\0\0\0", 4)},
                                 Text("X:\\web.exe"), false},
                    RegistryCase{"CommandNotAString", Text(kHtmlType), RegistryValue{REG_BINARY, "X:\\web.exe"}, false},
                    RegistryCase{"CommandNotTerminated", Text(kHtmlType), RegistryValue{REG_SZ, "X:\\web.exe"}, false},
                    RegistryCase{"CommandEmptyOfBytes", Text(kHtmlType), RegistryValue{REG_SZ, ""}, false}),
    [](const testing::TestParamInfo<RegistryCase>& info) { return std::string(info.param.name); });

TEST_F(LaunchTest, WithoutAnHtmlFileTypeTheShellsResultStands)
{
    // Differs from the World's default, so the returned code must be the one the shell gave in
    // this call.
    world.shellResult = SE_ERR_ACCESSDENIED;
    EXPECT_EQ(TestLabel::LaunchTarget(kTarget, SW_SHOW), SE_ERR_ACCESSDENIED);
    // The open failed, so there is no handle, and neither a query nor a close may follow.
    EXPECT_EQ(world.calls, (std::vector<std::string>{std::string("shell open ") + kTarget, "open .htm"}));
}

TEST_F(LaunchTest, ReadingIntoTheBufferThatNamesTheKeyGivesTheValue)
{
    world.keys["Key"] = Text("the value");
    char buffer[32] = "Key";
    // Name and output share one buffer, so the key has to be opened before the output is written,
    // or its name would be lost.
    EXPECT_EQ(TestLabel::ReadClassesRootDefault(HKEY_CLASSES_ROOT, buffer, buffer, sizeof buffer), ERROR_SUCCESS);
    EXPECT_STREQ(buffer, "the value");

    // An output too small for the value is not written at all.
    char small[4] = "Key";
    // The value needs 10 bytes and the buffer has 4. FakeQueryValue overwrites whatever buffer it
    // is given with X, so an unchanged "Key" shows that the value is read somewhere else first and
    // copied only after success.
    EXPECT_NE(TestLabel::ReadClassesRootDefault(HKEY_CLASSES_ROOT, small, small, sizeof small), ERROR_SUCCESS);
    EXPECT_STREQ(small, "Key");
}

// --- Code page 932: the quoted placeholder is found only where a character starts -----------------------

class LaunchCommandLineDoubleByte : public LaunchTest {
protected:
    void SetUp() override
    {
        // The search splits text into characters by the system's ANSI code page, which a test
        // cannot choose for itself, so elsewhere these cases are skipped.
        if (GetACP() != 932)
            GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 932";
    }
};

TEST_F(LaunchCommandLineDoubleByte, ALeadByteBeforeTheQuoteTakesTheQuoteAsItsTrailByte)
{
    // 0x95 0x22 is one character, so the quote after 0x95 starts no placeholder and the bare one decides.
    RegisterHtmlCommand("X:\\web.exe \x95\"%1\"");
    EXPECT_EQ(TestLabel::LaunchTarget("T", SW_SHOW), 33);
    // The cut falls at the bare %1, so the quote stays in the line as the second half of its
    // character, and the closing quote is dropped with the tail.
    EXPECT_EQ(world.commandLines, std::vector<std::string>{"X:\\web.exe \x95\" T"});
}

TEST_F(LaunchCommandLineDoubleByte, ASingleByteCharacterBeforeTheQuoteLeavesThePlaceholderFound)
{
    // 0xA1 is a single-byte katakana in code page 932.
    RegisterHtmlCommand("X:\\web.exe \xA1\"%1\"");
    EXPECT_EQ(TestLabel::LaunchTarget("T", SW_SHOW), 33);
    // Here the cut falls at the quote itself, so no quote remains. No blank stood before it, so
    // there is just the one that is added.
    EXPECT_EQ(world.commandLines, std::vector<std::string>{"X:\\web.exe \xA1 T"});
}

// --- A click on the label -----------------------------------------------------------------------------

class LaunchClick : public LaunchTest {
protected:
    LaunchClick()
    {
        // The target is given before there is a window, so these tests also rely on binding to
        // keep it.
        label.SetTarget(kTarget);
        // A fatal assertion cannot be used in a constructor, so the result is kept and each test
        // asserts it first.
        bound = dialog.Bind(label, IDC_LEFT);
    }

    // A press and release of the left button, as the control receives them.
    void Click()
    {
        // SendMessage returns after the label has handled the message, so the whole launch, with
        // any beep and box, is over when Click returns.
        SendMessageA(label.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
        SendMessageA(label.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    }

    bool NeedsPaint()
    {
        RECT update;
        // FALSE asks for no background erase, and the query does not validate the area, so a
        // pending paint stays pending.
        return GetUpdateRect(label.GetSafeHwnd(), &update, FALSE) != FALSE;
    }

    // Declared before the label, so the label is destroyed first, while its dialog still exists.
    LabelDialog dialog;
    TestLabel label;
    bool bound = false;
};

TEST_F(LaunchClick, ASuccessfulOpenMakesTheLabelVisitedAndRepaintsIt)
{
    ASSERT_TRUE(bound);
    world.shellResult = 42;
    // Clears what binding left to be painted, so an update area found after the click was caused
    // by the click.
    dialog.PaintNow();
    ASSERT_FALSE(NeedsPaint());

    Click();

    EXPECT_EQ(world.calls, std::vector<std::string>{std::string("shell open ") + kTarget});
    EXPECT_TRUE(label.IsVisited());
    EXPECT_TRUE(NeedsPaint());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(AskColours(dialog.Hwnd(), label.GetSafeHwnd()).text, RGB(85, 26, 139));
}

TEST_F(LaunchClick, AFailureBeepsThenShowsTheBoxAndClearsTheVisitedState)
{
    ASSERT_TRUE(bound);
    // Starts as visited so that the clearing can be seen. No ".htm" key is registered, so the
    // shell's failure is final.
    label.SetVisited(TRUE);

    Click();

    EXPECT_FALSE(label.IsVisited());
    EXPECT_EQ(world.boxesAtBeep, 0u) << "the beep must sound before the box is shown";
    // Boxes are recorded apart from the call list, so the beep is its last entry although the box
    // comes after it.
    EXPECT_EQ(world.calls.back(), "beep " + std::to_string(MB_ICONEXCLAMATION));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "Unable to open hyperlink:\n\nThere is no application associated\n"
                                   "with the given filename extension.");
    EXPECT_EQ(AskColours(dialog.Hwnd(), label.GetSafeHwnd()).text, RGB(0, 0, 238));
}

TEST_F(LaunchClick, EveryClickTriesAgainFromTheShell)
{
    ASSERT_TRUE(bound);
    Click();
    world.shellResult = 42;
    Click();

    EXPECT_EQ(world.calls.front(), std::string("shell open ") + kTarget);
    EXPECT_EQ(std::count(world.calls.begin(), world.calls.end(), std::string("shell open ") + kTarget), 2);
    EXPECT_TRUE(label.IsVisited());
    // The first click fails and shows a box, the second succeeds and shows none, so the count
    // stays at one.
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(LaunchClick, AFailureDoesNotLeaveTheLabelInItsHoverColour)
{
    ASSERT_TRUE(bound);
    MoveMouse(label.GetSafeHwnd(), 2, 2);
    ASSERT_TRUE(label.PointerInside());
    ASSERT_EQ(GetCapture(), label.GetSafeHwnd());

    // The click lands at (2, 2), the point the mouse already had, so no move out of the label can
    // be what ends the hover.
    Click();

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_FALSE(label.PointerInside());
    // Says only that the label no longer holds the capture, not that nobody does.
    EXPECT_NE(GetCapture(), label.GetSafeHwnd());
    EXPECT_EQ(AskColours(dialog.Hwnd(), label.GetSafeHwnd()).text, RGB(0, 0, 238));
}

} // namespace
