// The converter dialog made from its real template and driven from inside its modal loop by the
// messages that the user's actions produce: typing into the boxes, clicking, keys.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "AllocationFailure.h"
#include "ConverterDialog.h"
#include "quillet/CppLiteral.h"
#include "ModalSteps.h"
#include "Resource.h"
#include "FrameworkSeamRecorder.h"
#include "TestClipboard.h"
#include "TestWindows.h"

namespace {

HWND Item(HWND dialog, int id)
{
    return GetDlgItem(dialog, id);
}

// Sent, so the dialog has handled the click when this returns and a step can read the boxes at
// once. On the percent option it also changes the check mark.
void Click(HWND dialog, int id)
{
    SendMessageA(Item(dialog, id), BM_CLICK, 0, 0);
}

std::string Text(HWND dialog, int id)
{
    return ControlText(Item(dialog, id));
}

void SetText(HWND dialog, int id, const std::string& text)
{
    SetControlText(Item(dialog, id), text);
}

// The count takes in everything in the literal, quotes, escapes and line breaks included: abc
// gives "abc" in quotes, so 5.
std::string CountMessage(int count)
{
    return std::to_string(count) + " characters shown and copied!";
}

// What a user sees after an action: the three boxes and the clipboard.
struct Observed {
    std::string source;
    std::string result;
    std::string total;
    std::string clipboard;
};

// Has to be called from a step, while the controls exist. It also opens the clipboard, so what it
// reads there means little while another window holds it.
Observed Observe(HWND dialog)
{
    return {Text(dialog, IDC_SOURCE), Text(dialog, IDC_RESULT), Text(dialog, IDC_TOTAL), ReadClipboardText()};
}

void PressEnter(HWND target)
{
    PressKey(target, VK_RETURN, 0x1C);
}

void PressEscape(HWND target)
{
    PressKey(target, VK_ESCAPE, 0x01);
}

// --- One conversion: what the result box, the total field and the clipboard show ----------------

struct ConversionCase {
    const char* name;
    // Written with the line breaks of an edit box, "\r\n".
    std::string source;
    bool percentChecked;
    int button;
    std::string literal;
    // The length of `literal`, written out by hand as a check on the message in the total field.
    int count;
};

void PrintTo(const ConversionCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConverterDialogConversion : public testing::TestWithParam<ConversionCase> {};

// One step sets the source, chooses the option, clicks and observes. That is possible because
// these messages are sent; the checks follow once the loop has ended.
TEST_P(ConverterDialogConversion, ShowsCopiesAndCountsTheLiteral)
{
    const ConversionCase& c = GetParam();
    // Puts a known text there first, so that a conversion that copies nothing cannot pass with the
    // literal left by an earlier case.
    ASSERT_TRUE(WriteClipboardText("held before the click"));
    CConverterDialog dialog;
    Observed seen;
    LRESULT percentState = -1;

    RunModalSteps(dialog, {[&](HWND d) {
                      SetText(d, IDC_SOURCE, c.source);
                      // The option is unchecked when the dialog opens, so one click checks it. The
                      // state is read back to prove that before the conversion is judged.
                      if (c.percentChecked)
                          Click(d, IDC_PERCENT);
                      percentState = SendMessageA(Item(d, IDC_PERCENT), BM_GETCHECK, 0, 0);
                      Click(d, c.button);
                      seen = Observe(d);
                  }});

    EXPECT_EQ(percentState, c.percentChecked ? BST_CHECKED : BST_UNCHECKED);
    EXPECT_EQ(seen.result, c.literal);
    EXPECT_EQ(seen.total, CountMessage(c.count));
    EXPECT_EQ(seen.clipboard, c.literal);
    EXPECT_EQ(seen.source, c.source) << "a conversion leaves the source box alone";
}

// TwoLines: the first piece is 7 characters with its quotes and escapes, the line break between
// the pieces 2 and "b" 3, in all 12. HtmlTag: &lt;b&gt; is 9 and the quotes make 11.
// HtmlWithPercentDoubled shows that a quote in the HTML conversion is escaped with a backslash and
// does not become an entity.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConverterDialogConversion,
    testing::Values(ConversionCase{"EmptySource", "", false, IDC_CONVERT_PLAIN, R"("")", 2},
                    ConversionCase{"OneWord", "abc", false, IDC_CONVERT_PLAIN, R"("abc")", 5},
                    ConversionCase{"TwoLines", "a\r\nb", false, IDC_CONVERT_PLAIN, "\"a\\r\\n\"\r\n\"b\"", 12},
                    ConversionCase{"PercentKept", "100%", false, IDC_CONVERT_PLAIN, R"("100%")", 6},
                    ConversionCase{"PercentDoubled", "100%", true, IDC_CONVERT_PLAIN, R"("100%%")", 7},
                    ConversionCase{"QuotesAndBackslash", R"(say "hi" in C:\dir)", false, IDC_CONVERT_PLAIN,
                                   R"("say \"hi\" in C:\\dir")", 23},
                    ConversionCase{"HtmlTag", "<b>", false, IDC_CONVERT_HTML, R"("&lt;b&gt;")", 11},
                    ConversionCase{"HtmlWithoutSpecialCharacters", "abc", false, IDC_CONVERT_HTML, R"("abc")", 5},
                    ConversionCase{"HtmlWithPercentDoubled", "<a href=\"x\">100%", true, IDC_CONVERT_HTML,
                                   R"("&lt;a href=\"x\"&gt;100%%")", 27}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

// --- Repeated conversions and the user's own text -------------------------------------------------

TEST(ConverterDialog, ConvertingTwiceGivesTheSameResultAndCount)
{
    CConverterDialog dialog;
    Observed first;
    Observed second;

    RunModalSteps(dialog, {[&](HWND d) {
                      SetText(d, IDC_SOURCE, "say \"hi\" <b>");
                      Click(d, IDC_CONVERT_HTML);
                      first = Observe(d);
                      // Removes the first copy, so the second click has to copy again to pass. A
                      // failed assertion in a step leaves only that step; the test body goes on.
                      ASSERT_TRUE(WriteClipboardText("changed in between"));
                      Click(d, IDC_CONVERT_HTML);
                      second = Observe(d);
                  }});

    EXPECT_EQ(first.result, R"("say \"hi\" &lt;b&gt;")");
    EXPECT_EQ(second.result, first.result);
    EXPECT_EQ(second.total, first.total);
    EXPECT_EQ(second.clipboard, first.result);
}

TEST(ConverterDialog, TextTypedIntoTheResultAndTotalIsOverwritten)
{
    CConverterDialog dialog;
    std::string typedResult;
    std::string typedTotal;
    Observed seen;

    RunModalSteps(dialog, {
                              [&](HWND d) {
                                  // The characters are posted and reach the boxes only when the
                                  // loop runs again, so the typed text is read in the next step.
                                  for (int box : {IDC_RESULT, IDC_TOTAL})
                                      for (char ch : std::string("typed"))
                                          PostMessageA(Item(d, box), WM_CHAR, static_cast<unsigned char>(ch), 1);
                              },
                              [&](HWND d) {
                                  typedResult = Text(d, IDC_RESULT);
                                  typedTotal = Text(d, IDC_TOTAL);
                                  SetText(d, IDC_SOURCE, "abc");
                                  Click(d, IDC_CONVERT_PLAIN);
                                  seen = Observe(d);
                              },
                          });

    // Shows that both boxes do accept typing; without this, the overwriting checked below would
    // prove nothing.
    EXPECT_EQ(typedResult, "typed");
    EXPECT_EQ(typedTotal, "typed");
    EXPECT_EQ(seen.result, R"("abc")");
    EXPECT_EQ(seen.total, CountMessage(5));
    EXPECT_EQ(seen.clipboard, R"("abc")");
}

// --- Clear ------------------------------------------------------------------------------------------

TEST(ConverterDialog, ClearEmptiesOnlyTheSourceAndUndoBringsItBack)
{
    const std::string source = "line 1\r\nline 2";
    CConverterDialog dialog;
    Observed beforeClear;
    Observed afterClear;
    std::string afterUndo;

    RunModalSteps(dialog, {[&](HWND d) {
                      SetText(d, IDC_SOURCE, source);
                      Click(d, IDC_CONVERT_PLAIN);
                      // Differs from the converted literal, so a Clear that emptied the clipboard
                      // or copied anything would be noticed. It is set before beforeClear is
                      // taken.
                      ASSERT_TRUE(WriteClipboardText("kept on the clipboard"));
                      beforeClear = Observe(d);
                      Click(d, IDC_CLEAR);
                      afterClear = Observe(d);
                      // Setting an edit control's text with WM_SETTEXT resets its undo state. Undo
                      // therefore brings the source back only if Clear removes the text as an edit
                      // that can be undone.
                      SendMessageA(Item(d, IDC_SOURCE), EM_UNDO, 0, 0);
                      afterUndo = Text(d, IDC_SOURCE);
                  }});

    EXPECT_EQ(afterClear.source, "");
    EXPECT_EQ(afterClear.result, beforeClear.result);
    EXPECT_EQ(afterClear.total, beforeClear.total);
    EXPECT_EQ(afterClear.clipboard, "kept on the clipboard");
    EXPECT_EQ(afterUndo, source);
}

TEST(ConverterDialog, ClearOnAnEmptySourceChangesNothing)
{
    CConverterDialog dialog;
    Observed before;
    Observed after;

    RunModalSteps(dialog, {[&](HWND d) {
                      // Converting the empty source puts an empty literal and its count of 2 in
                      // the other boxes, so there is something that Clear could wrongly remove.
                      Click(d, IDC_CONVERT_PLAIN);
                      before = Observe(d);
                      Click(d, IDC_CLEAR);
                      after = Observe(d);
                  }});

    EXPECT_EQ(after.source, "");
    EXPECT_EQ(after.result, before.result);
    EXPECT_EQ(after.total, before.total);
    EXPECT_EQ(after.clipboard, before.clipboard);
}

// --- Keys and commands that close the window, or do not ---------------------------------------------

struct KeyCase {
    const char* name;
    int focus;                  // the control that has the focus
    // Gets the focused control. The command cases go on from it to its parent, the dialog.
    void (*press)(HWND target); // what reaches the focused control
    bool closes;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConverterDialogKeys : public testing::TestWithParam<KeyCase> {};

// The first step sets the focus and presses; the second sees what became of the window. For the
// keys that must not close it, the contents are compared too, since Enter could also have set off
// a conversion.
TEST_P(ConverterDialogKeys, CloseTheWindowOnlyThroughCancel)
{
    const KeyCase& c = GetParam();
    CConverterDialog dialog;
    // Stays false if the second step does not run, which then counts as closed.
    bool openAfterKey = false;
    Observed before;
    Observed after;
    LRESULT percentBefore = -1;
    LRESULT percentAfter = -1;

    const INT_PTR result =
        RunModalSteps(dialog, {
                                  [&](HWND d) {
                                      // A conversion would replace this text with its count, so it
                                      // shows whether the key pressed a button.
                                      SetText(d, IDC_TOTAL, "untouched");
                                      before = Observe(d);
                                      percentBefore = SendMessageA(Item(d, IDC_PERCENT), BM_GETCHECK, 0, 0);
                                      SetFocus(Item(d, c.focus));
                                      c.press(Item(d, c.focus));
                                  },
                                  [&](HWND d) {
                                      openAfterKey = IsWindowVisible(d) != FALSE;
                                      after = Observe(d);
                                      percentAfter = SendMessageA(Item(d, IDC_PERCENT), BM_GETCHECK, 0, 0);
                                  },
                              });

    // Every case ends with IDCANCEL, also those in which the key itself closes nothing, so the
    // result rules out an end through OK. Whether the key closed the window is told by
    // openAfterKey.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(openAfterKey, !c.closes);
    // After closing, the controls have nothing dependable to compare.
    if (!c.closes) {
        EXPECT_EQ(after.source, before.source);
        EXPECT_EQ(after.result, before.result);
        EXPECT_EQ(after.total, before.total);
        EXPECT_EQ(percentAfter, percentBefore);
    }
}

// Enter in a control that is no push button reaches the dialog as IDOK, which OkCommand sends
// directly; the dialog must ignore both. Escape arrives as IDCANCEL, which CancelCommand posts
// directly.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConverterDialogKeys,
    testing::Values(KeyCase{"EnterInTheTotalField", IDC_TOTAL, &PressEnter, false},
                    KeyCase{"EnterOnThePercentOption", IDC_PERCENT, &PressEnter, false},
                    KeyCase{"OkCommand", IDC_TOTAL,
                            [](HWND target) { SendMessageA(GetParent(target), WM_COMMAND, IDOK, 0); }, false},
                    KeyCase{"EscapeInTheSourceBox", IDC_SOURCE, &PressEscape, true},
                    KeyCase{"EscapeInTheTotalField", IDC_TOTAL, &PressEscape, true},
                    KeyCase{"CancelCommand", IDC_SOURCE,
                            [](HWND target) { PostMessageA(GetParent(target), WM_COMMAND, IDCANCEL, 0); }, true}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Tab makes the push button it reaches the default one, so Enter then presses it. (Wine does not do
// that for the button that has the focus when the window opens: Enter on Quit right after opening
// sends IDOK there, which the dialog ignores, where Windows presses Quit.)
TEST(ConverterDialog, EnterOnAPushButtonReachedByTabPressesIt)
{
    CConverterDialog dialog;
    int focused = 0;
    Observed seen;

    RunModalSteps(dialog, {
                              [&](HWND d) {
                                  SetText(d, IDC_SOURCE, "abc");
                                  // The focus is on Quit when the window opens, and one Tab from
                                  // there must reach the plain conversion. The key takes effect in
                                  // the dialog's loop, so the focus is looked at in the next step.
                                  PressKey(GetFocus(), VK_TAB, 0x0F);
                              },
                              [&](HWND) {
                                  // Read before Enter is pressed, so a changed tab order shows as
                                  // a wrong id and not merely as a missing result.
                                  focused = GetDlgCtrlID(GetFocus());
                                  PressEnter(GetFocus());
                              },
                              [&](HWND d) { seen = Observe(d); },
                          });

    EXPECT_EQ(focused, IDC_CONVERT_PLAIN);
    EXPECT_EQ(seen.result, R"("abc")");
    EXPECT_EQ(seen.total, CountMessage(5));
}

TEST(ConverterDialog, EnterInTheSourceBoxInsertsALineBreak)
{
    CConverterDialog dialog;
    std::string source;

    RunModalSteps(dialog, {
                              [&](HWND d) {
                                  HWND box = Item(d, IDC_SOURCE);
                                  SetControlText(box, "ab");
                                  SetFocus(box);
                                  // Puts the caret between the two letters with nothing selected,
                                  // so Enter inserts there and replaces nothing.
                                  SendMessageA(box, EM_SETSEL, 1, 1);
                                  PressEnter(box);
                              },
                              [&](HWND d) { source = Text(d, IDC_SOURCE); },
                          });

    // The break is stored as "\r\n", the form in which the conversions expect their lines.
    EXPECT_EQ(source, "a\r\nb");
}

// --- The open window ------------------------------------------------------------------------------

TEST(ConverterDialog, OpensCentredWithTheFocusOnQuitAndEverythingEmpty)
{
    CConverterDialog dialog;
    HWND focus = nullptr;
    HWND quit = nullptr;
    RECT window{};
    MONITORINFO monitor{};
    // GetMonitorInfo fails unless the size is filled in first.
    monitor.cbSize = sizeof monitor;
    Observed seen;
    LRESULT percent = -1;

    // Everything is read in the first step, before any input has changed the window.
    RunModalSteps(dialog, {[&](HWND d) {
                      focus = GetFocus();
                      quit = Item(d, IDCANCEL);
                      GetWindowRect(d, &window);
                      GetMonitorInfoA(MonitorFromWindow(d, MONITOR_DEFAULTTONEAREST), &monitor);
                      seen = Observe(d);
                      percent = SendMessageA(Item(d, IDC_PERCENT), BM_GETCHECK, 0, 0);
                  }});

    EXPECT_NE(quit, nullptr);
    EXPECT_EQ(focus, quit);
    // The work area leaves out the taskbar, so the window is centred in the space a user sees
    // free. As with any centring, an odd spare pixel may fall on one side.
    const RECT& work = monitor.rcWork;
    EXPECT_NEAR(window.left - work.left, work.right - window.right, 1);
    EXPECT_NEAR(window.top - work.top, work.bottom - window.bottom, 1);
    EXPECT_EQ(seen.source, "");
    EXPECT_EQ(seen.result, "");
    EXPECT_EQ(seen.total, "");
    EXPECT_EQ(percent, BST_UNCHECKED);
}

TEST(ConverterDialog, ShowsTheProgramIconAndDragsItWhenMinimised)
{
    // LoadIcon gives the same shared handle each time it loads one resource from one module. That
    // is why handles can be compared here, and why the icon is not destroyed afterwards.
    const HICON programIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_QUILLET));
    ASSERT_NE(programIcon, nullptr);
    CConverterDialog dialog;
    LRESULT bigIcon = 0;
    LRESULT smallIcon = 0;
    bool minimised = false;
    LRESULT dragIcon = 0;

    RunModalSteps(dialog, {
                              [&](HWND d) {
                                  bigIcon = SendMessageA(d, WM_GETICON, ICON_BIG, 0);
                                  smallIcon = SendMessageA(d, WM_GETICON, ICON_SMALL, 0);
                                  // The window is minimised in one step and asked in the next, so
                                  // the loop can deal with the messages in between.
                                  ShowWindow(d, SW_MINIMIZE);
                              },
                              [&](HWND d) {
                                  minimised = IsIconic(d) != FALSE;
                                  // Windows asks this of a minimised window to learn which icon to
                                  // show while the user drags it.
                                  dragIcon = SendMessageA(d, WM_QUERYDRAGICON, 0, 0);
                              },
                          });

    EXPECT_EQ(reinterpret_cast<HICON>(bigIcon), programIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(smallIcon), programIcon);
    EXPECT_TRUE(minimised);
    EXPECT_EQ(reinterpret_cast<HICON>(dragIcon), programIcon);
}

// --- When the clipboard or memory fails, and very long texts ----------------------------------------

TEST(ConverterDialog, AHeldClipboardKeepsItsContentsAndTheTotalSaysSo)
{
    // The text that must survive while the clipboard cannot be opened; the conversion's own
    // literal differs from it.
    ASSERT_TRUE(WriteClipboardText("held by another program"));
    CConverterDialog dialog;
    Observed held;
    std::string clipboardWhileHeld;
    Observed free;

    RunModalSteps(dialog, {
                              [&](HWND d) {
                                  SetText(d, IDC_SOURCE, "abc");
                                  {
                                      // Holds the clipboard only within this block. The click
                                      // falls inside it, and the reading and the second click come
                                      // after it is free again.
                                      ClipboardHolder holder;
                                      // If the clipboard was not really held, the click would
                                      // simply succeed, so the step stops here.
                                      ASSERT_TRUE(holder.Holds());
                                      Click(d, IDC_CONVERT_PLAIN);
                                      held = Observe(d);
                                  }
                                  // Read again here because a held clipboard cannot be read; the
                                  // clipboard part of `held` is not checked for that reason.
                                  clipboardWhileHeld = ReadClipboardText();
                                  Click(d, IDC_CONVERT_PLAIN);
                                  free = Observe(d);
                              },
                          });

    EXPECT_EQ(held.result, R"("abc")");
    // The literal is still shown and counted; only the copying is reported as not done.
    EXPECT_EQ(held.total, "5 characters shown; not copied: the clipboard is in use.");
    EXPECT_EQ(clipboardWhileHeld, "held by another program");
    EXPECT_EQ(free.total, CountMessage(5));
    EXPECT_EQ(free.clipboard, R"("abc")");
}

TEST(ConverterDialog, OutOfMemoryWhileTheLiteralIsBuiltLeavesResultAndClipboard)
{
    // 4000 backslashes: reading them needs about 4 KB, their literal 8002 bytes.
    const std::string source(4000, '\\');
    CConverterDialog dialog;
    Observed afterFailure;
    int failedRequests = 0;
    std::vector<MessageBoxCall> shown;
    Observed afterRetry;

    RunModalSteps(dialog, {[&](HWND d) {
                      // Leaves a known literal in the result box, so that it can be seen to
                      // survive the failed conversion.
                      SetText(d, IDC_SOURCE, "abc");
                      Click(d, IDC_CONVERT_PLAIN);
                      ASSERT_TRUE(WriteClipboardText("on the clipboard before the click"));
                      SetText(d, IDC_SOURCE, source);
                      {
                          SeamRecorder recorder;
                          // The limit of 6000 lies between the two sizes: the roughly 4 KB for
                          // reading the source still succeed, and the request for the 8002 bytes
                          // of the literal fails.
                          LargeAllocationsFail failing(6000);
                          Click(d, IDC_CONVERT_PLAIN);
                          // Count and messages are copied out before the block ends, as both
                          // objects are gone after it. The retry then runs with memory available.
                          failedRequests = failing.FailedRequests();
                          shown = recorder.boxes;
                      }
                      afterFailure = Observe(d);
                      Click(d, IDC_CONVERT_PLAIN);
                      afterRetry = Observe(d);
                  }});

    // Guards the test itself: if the literal came to be built in smaller requests, none would fail
    // and the rest would prove nothing.
    EXPECT_GT(failedRequests, 0) << "the literal was built without the failing allocation";
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Out of memory.");
    EXPECT_EQ(shown[0].caption, "app_dialog_tests") << "the application's name";
    // The type also carries the buttons, so only the icon's bits are compared.
    EXPECT_EQ(shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
    // The total does not keep the earlier count of 5: a failure leaves it at "0", while result,
    // clipboard and source stay as they were.
    EXPECT_EQ(afterFailure.total, "0");
    EXPECT_EQ(afterFailure.result, R"("abc")");
    EXPECT_EQ(afterFailure.clipboard, "on the clipboard before the click");
    EXPECT_EQ(afterFailure.source, source);
    // The program goes on: the same click works once memory is there again.
    EXPECT_EQ(afterRetry.total, CountMessage(8002));
}

TEST(ConverterDialog, TextSetByTheProgramIsNotCutByTheTypingLimit)
{
    // Far beyond the edit boxes' default limit for typed text (30000 bytes under Wine).
    std::string source;
    // 50,000 times two letters is 100,000 characters; with the two quotes the literal has the
    // 100,002 expected in the total.
    for (int i = 0; i < 50000; ++i)
        source += "ab";
    const std::string literal = "\"" + source + "\"";
    CConverterDialog dialog;
    Observed seen;
    LRESULT typingLimit = 0;

    RunModalSteps(dialog, {[&](HWND d) {
                      // Asked of the result box before anything is put into it, so it is the limit
                      // as the dialog opens.
                      typingLimit = SendMessageA(Item(d, IDC_RESULT), EM_GETLIMITTEXT, 0, 0);
                      SetText(d, IDC_SOURCE, source);
                      Click(d, IDC_CONVERT_PLAIN);
                      seen = Observe(d);
                  }});

    EXPECT_LT(typingLimit, static_cast<LRESULT>(literal.size())) << "the case no longer exceeds the limit";
    EXPECT_EQ(seen.source.size(), source.size());
    EXPECT_EQ(seen.result.size(), literal.size());
    // Compared inside EXPECT_TRUE, so that a failure does not print two texts of 100,000
    // characters; the sizes checked above already tell where a text was cut.
    EXPECT_TRUE(seen.result == literal);
    EXPECT_TRUE(seen.clipboard == literal);
    EXPECT_EQ(seen.total, CountMessage(100002));
}

TEST(ConverterDialog, APasteLongerThanTheDefaultTypingLimitArrivesWholeAndConvertsWhole)
{
    // Over 64 KiB of lines, pasted as a user pastes them.
    std::string source;
    // Each line has 16 characters with its break, so the loop stops after 4375 lines, at exactly
    // 70,000.
    while (source.size() < 70000)
        source += "line \\ of text\r\n";
    ASSERT_TRUE(WriteClipboardText(source));
    CConverterDialog dialog;
    std::string pasted;
    std::string total;

    RunModalSteps(dialog, {[&](HWND d) {
                      HWND box = Item(d, IDC_SOURCE);
                      SetFocus(box);
                      // A paste counts as the user's input and is cut at the typing limit, unlike
                      // text set by the program. It arrives whole only if the source box allows
                      // more than the default.
                      SendMessageA(box, WM_PASTE, 0, 0);
                      pasted = Text(d, IDC_SOURCE);
                      Click(d, IDC_CONVERT_PLAIN);
                      total = Text(d, IDC_TOTAL);
                  }});

    EXPECT_EQ(pasted.size(), source.size());
    EXPECT_TRUE(pasted == source);
    // The expected length comes from the conversion function, as this test asks only whether the
    // whole text went through and not how it is escaped.
    const std::string literal = quillet::MakeCppLiteral(source, false, quillet::LeadBytes());
    EXPECT_EQ(total, CountMessage(static_cast<int>(literal.size())));
}

// --- A double-byte code page ------------------------------------------------------------------------

struct DoubleByteCase {
    const char* name;
    std::string source;
    int button;
    std::string literal;
    // Counted in bytes, so a double-byte character adds 2.
    int count;
};

void PrintTo(const DoubleByteCase& c, std::ostream* out)
{
    *out << c.name;
}

class ConverterDialogDoubleByte : public testing::TestWithParam<DoubleByteCase> {};

// 0x95 0x5C is one character in code page 932 whose second byte has the value of a backslash.
TEST_P(ConverterDialogDoubleByte, TrailBytesAreNotEscapedAndCountTwice)
{
    // Under another code page the two bytes are separate characters and 0x5C is a real backslash,
    // so the expected literals would not hold.
    if (GetACP() != 932)
        GTEST_SKIP() << "needs the Japanese code page 932 (run with LANG=ja_JP.UTF-8); this process has " << GetACP();
    const DoubleByteCase& c = GetParam();
    CConverterDialog dialog;
    Observed seen;

    RunModalSteps(dialog, {[&](HWND d) {
                      SetText(d, IDC_SOURCE, c.source);
                      Click(d, c.button);
                      seen = Observe(d);
                  }});

    EXPECT_EQ(seen.source, c.source);
    EXPECT_EQ(seen.result, c.literal);
    EXPECT_EQ(seen.clipboard, c.literal);
    EXPECT_EQ(seen.total, CountMessage(c.count));
}

// TrailByteBackslash: two bytes and two quotes make 4; escaping the trail byte would make 5.
// RealBackslashAfterIt: the character's 2 bytes, the escaped backslash's 2 and the quotes make 6,
// so escaping has to start again right after the character. OnTwoLines: 8 for the first piece, 2
// for the break and 4 for the second make 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConverterDialogDoubleByte,
    testing::Values(DoubleByteCase{"TrailByteBackslash", "\x95\x5C", IDC_CONVERT_PLAIN, "\"\x95\x5C\"", 4},
                    DoubleByteCase{"TwoCharacters", "\x95\x5C\x95\x5C", IDC_CONVERT_PLAIN, "\"\x95\x5C\x95\x5C\"", 6},
                    DoubleByteCase{"RealBackslashAfterIt", "\x95\x5C\\", IDC_CONVERT_PLAIN, "\"\x95\x5C\\\\\"", 6},
                    DoubleByteCase{"RealQuoteAfterIt", "\x95\x5C\"", IDC_CONVERT_PLAIN, "\"\x95\x5C\\\"\"", 6},
                    DoubleByteCase{"OnTwoLines", "\x95\x5C\r\n\x95\x5C", IDC_CONVERT_PLAIN,
                                   "\"\x95\x5C\\r\\n\"\r\n\"\x95\x5C\"", 14},
                    DoubleByteCase{"Html", "\x95\x5C<", IDC_CONVERT_HTML, "\"\x95\x5C&lt;\"", 8}),
    [](const testing::TestParamInfo<DoubleByteCase>& info) { return std::string(info.param.name); });

} // namespace
