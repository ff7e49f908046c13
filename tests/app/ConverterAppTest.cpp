// The program's start-up run in this process as Quillet.exe runs it: the converter dialog is the
// main window while it is open, F1 in it reaches the application's help, and InitInstance ends
// with FALSE once the dialog is closed.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Framework.h"
#include "ModalSteps.h"
#include "Resource.h"
#include "FrameworkSeamRecorder.h"
#include "TestWindows.h"

namespace {

// Runs the application's InitInstance as the framework's entry does, with `steps` acting on the
// dialog it opens; gives back InitInstance's result.
BOOL RunStartUp(std::vector<ModalStep> steps)
{
    CWinApp* app = AfxGetApp();
    BOOL result = TRUE;
    RunModalSteps(
        [&] {
            result = app->InitInstance();
            return INT_PTR{0};
        },
        std::move(steps));
    return result;
}

TEST(ConverterApp, InitInstanceRunsTheConverterDialogAsTheMainWindowAndReturnsFalse)
{
    ASSERT_NE(AfxGetApp(), nullptr);
    HWND opened = nullptr;
    HWND mainWindow = nullptr;
    UINT templateId = 0;
    std::string caption;

    const BOOL result = RunStartUp({[&](HWND d) {
        opened = d;
        CWnd* main = AfxGetMainWnd();
        mainWindow = main ? main->GetSafeHwnd() : nullptr;
        templateId = CDialog::ActiveModal()->GetTemplateId();
        caption = ControlText(d);
    }});

    EXPECT_EQ(result, FALSE);
    EXPECT_NE(opened, nullptr);
    EXPECT_EQ(mainWindow, opened);
    EXPECT_EQ(templateId, static_cast<UINT>(IDD_CONVERTER));
    EXPECT_EQ(caption, "Quillet");
    EXPECT_FALSE(IsWindow(opened)) << "the dialog's window outlived InitInstance";
    EXPECT_EQ(AfxGetMainWnd(), nullptr) << "the main window pointer outlived its dialog";
    EXPECT_STREQ(AfxGetApp()->m_registryKey, "Local AppWizard-Generated Applications");
}

TEST(ConverterApp, F1InTheConverterDialogAsksForItsHelpTopic)
{
    SeamRecorder recorder;
    char exePath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exePath, MAX_PATH);
    std::string helpFile = exePath;
    helpFile = helpFile.substr(0, helpFile.rfind('.')) + ".HLP";

    RunStartUp({[&](HWND) { PressKey(GetFocus(), VK_F1, 0x3B); }});

    ASSERT_EQ(recorder.helps.size(), 1u);
    EXPECT_EQ(recorder.helps[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(recorder.helps[0].data, 0x20000u + IDD_CONVERTER);
    EXPECT_EQ(recorder.helps[0].file, helpFile);
}

} // namespace
