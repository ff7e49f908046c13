// CWinApp: the application object's set-up, the settings key, help through F1 and OnHelp, and
// AfxMessageBox's owner and caption.
#include "TestResources.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the application object theApp and AfxMessageBox in three groups: state already set up
// when a test begins, help requests, and message boxes. The help and box tests hold a SeamRecorder
// as a fixture member, so each test gets a new one and reads from its helps and boxes what the
// framework asked for. Help is reached either by an F1 key posted to a ScriptedDialog or by
// calling OnHelp inside one. The tests share theApp, so whatever a test changes in it has to be
// undone before the test ends.
std::string ExecutablePath()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

TEST(CWinAppSetUp, TheOneApplicationObjectIsFound)
{
    EXPECT_EQ(AfxGetApp(), &theApp);
    EXPECT_EQ(theApp.m_hInstance, GetModuleHandleA(nullptr));
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleA(nullptr));
}

TEST(CWinAppSetUp, WithoutString0xE000TheNameIsTheExecutablesFileNameWithoutExtension)
{
    // The name falls back to the file name only when string 0xE000 is absent, so its absence is
    // asserted first. The expected text also ties this test to an executable called
    // framework_tests.exe.
    CString entry;
    ASSERT_FALSE(entry.LoadString(0xE000));
    EXPECT_STREQ(theApp.m_appName, "framework_tests");
}

TEST(CWinAppSetUp, TheHelpFileIsTheExecutablesPathWithTheExtensionHlp)
{
    std::string path = ExecutablePath();
    // The next line cuts four characters without looking at them, so this makes sure they are the
    // extension: C:\t\a.exe must give C:\t\a.HLP.
    ASSERT_EQ(path.substr(path.size() - 4), ".exe");
    EXPECT_EQ(theApp.m_helpFilePath.Bytes(), path.substr(0, path.size() - 4) + ".HLP");
}

TEST(CWinAppSetUp, SetRegistryKeyRecordsTheKeyAndCreatesNothing)
{
    const char* company = "Quillet Framework Tests";
    theApp.SetRegistryKey(company);
    EXPECT_STREQ(theApp.m_registryKey, company);
    HKEY key = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Quillet Framework Tests", 0, KEY_READ, &key), ERROR_SUCCESS);
    if (key)
        RegCloseKey(key);
    // theApp outlives this test, so the key must not stay set for later ones.
    theApp.m_registryKey = "";
}

TEST(CWinAppSetUp, ExitInstanceSavesNothingAndGivesExitCodeZero)
{
    EXPECT_EQ(theApp.ExitInstance(), 0);
}

class CWinAppHelp : public testing::Test {
protected:
    // Presses F1 in an open dialog of template IDD_PROBE.
    void PressF1InADialog()
    {
        ScriptedDialog dialog(IDD_PROBE);
        // The key is posted, not sent, so that the modal loop retrieves it as it would a real key
        // press. The empty second step keeps the dialog open until F1 has been handled; a dialog
        // ends after its last step.
        dialog.steps = {[](ScriptedDialog& d) { PostMessageA(d.GetSafeHwnd(), WM_KEYDOWN, VK_F1, 0x003B0001); },
                        [](ScriptedDialog&) {}};
        dialog.DoModal();
    }

    SeamRecorder m_seam;
};

TEST_F(CWinAppHelp, F1AsksTheHelpViewerForTheDialogsContextInTheProgramsHelpFile)
{
    OwnedWindow main(CreateTopLevelWindow({50, 50, 600, 500}));
    // Declared after main, so it is destroyed first and m_pMainWnd stops pointing at main before
    // main goes.
    MainWindowScope scope(&main);
    PressF1InADialog();
    ASSERT_EQ(m_seam.helps.size(), 1u);
    EXPECT_EQ(m_seam.helps[0].owner, main.GetSafeHwnd());
    EXPECT_EQ(m_seam.helps[0].file, theApp.m_helpFilePath.Bytes());
    EXPECT_EQ(m_seam.helps[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(m_seam.helps[0].data, 0x20000u + IDD_PROBE);
    EXPECT_TRUE(m_seam.boxes.empty());
}

TEST_F(CWinAppHelp, AViewerThatCannotStartIsReported)
{
    m_seam.helpResult = FALSE;
    PressF1InADialog();
    ASSERT_EQ(m_seam.helps.size(), 1u);
    ASSERT_EQ(m_seam.boxes.size(), 1u);
    EXPECT_EQ(m_seam.boxes[0].text, "Failed to launch help.");
    EXPECT_EQ(m_seam.boxes[0].caption, std::string(theApp.m_appName));
}

TEST_F(CWinAppHelp, OnHelpUsesTheInnermostDialogsTemplate)
{
    ScriptedDialog outer(IDD_PROBE);
    // The inner dialog runs its whole modal loop within this one step, so both dialogs are open
    // when OnHelp is called.
    outer.steps = {[](ScriptedDialog& o) {
        ScriptedDialog inner(IDD_CLASSIC, &o);
        inner.steps = {[](ScriptedDialog&) { theApp.OnHelp(); }};
        inner.DoModal();
    }};
    outer.DoModal();
    ASSERT_EQ(m_seam.helps.size(), 1u);
    EXPECT_EQ(m_seam.helps[0].data, 0x20000u + IDD_CLASSIC);
}

class AfxMessageBoxTest : public testing::Test {
protected:
    SeamRecorder m_seam;
};

TEST_F(AfxMessageBoxTest, WithoutMainWindowTheActiveWindowOwnsTheBox)
{
    OwnedWindow active(CreateTopLevelWindow({100, 100, 300, 200}));
    SetActiveWindow(active.GetSafeHwnd());
    ASSERT_EQ(GetActiveWindow(), active.GetSafeHwnd());

    EXPECT_EQ(AfxMessageBox("Some text.", MB_ICONSTOP | MB_OKCANCEL, 77), IDOK);

    ASSERT_EQ(m_seam.boxes.size(), 1u);
    EXPECT_EQ(m_seam.boxes[0].owner, active.GetSafeHwnd());
    EXPECT_EQ(m_seam.boxes[0].text, "Some text.");
    EXPECT_EQ(m_seam.boxes[0].caption, std::string(theApp.m_appName));
    EXPECT_EQ(m_seam.boxes[0].type, static_cast<UINT>(MB_ICONSTOP | MB_OKCANCEL));
}

TEST_F(AfxMessageBoxTest, TheMainWindowsLastActivePopUpOwnsTheBox)
{
    OwnedWindow main(CreateTopLevelWindow({100, 100, 600, 500}));
    OwnedWindow popup(CreateTopLevelWindow({200, 200, 400, 300}, main.GetSafeHwnd()));
    OwnedWindow unrelated(CreateTopLevelWindow({700, 100, 900, 300}));
    MainWindowScope scope(&main);
    // The order matters: activating the unrelated window last makes the active window differ from
    // the main window's last active pop-up, so the owner shows which of the two was used.
    SetActiveWindow(popup.GetSafeHwnd());
    SetActiveWindow(unrelated.GetSafeHwnd());

    AfxMessageBox("Owned.");

    ASSERT_EQ(m_seam.boxes.size(), 1u);
    EXPECT_EQ(m_seam.boxes[0].owner, popup.GetSafeHwnd());
    EXPECT_EQ(m_seam.boxes[0].type, static_cast<UINT>(MB_OK));
}

} // namespace
