// Start-up: the framework's entry point in a WIN32 program, and the language library that
// InitInstance takes the resources from, mapped as data only.
#include <Framework.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The application object of this test program; its InitInstance is the framework's own.
class CStartupTestApp : public CWinApp {};

CStartupTestApp theApp;

std::string ExecutableDirectory()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string directory = path;
    return directory.substr(0, directory.rfind('\\') + 1);
}

TEST(FrameworkEntry, RunsTheSetUpThenInitInstanceAndEndsWithExitInstancesCode)
{
    std::string command = ExecutableDirectory() + "framework_entry_probe.exe";
    command.insert(command.begin(), '"');
    command.push_back('"');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(
        CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 42u);
}

// One test, in this order: the resource module can only be switched once per process.
TEST(CWinAppLanguageLibrary, ALibraryBesideTheExecutableBecomesTheResourceSourceWithoutRunningIt)
{
    HINSTANCE executable = GetModuleHandleA(nullptr);
    CString text;

    // Without a library the executable stays the source.
    ASSERT_TRUE(theApp.InitInstance());
    EXPECT_EQ(AfxGetResourceHandle(), executable);
    EXPECT_FALSE(text.LoadString(400));

    char abbreviation[16] = {};
    ASSERT_NE(GetLocaleInfoA(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), LOCALE_SABBREVLANGNAME, abbreviation,
                             sizeof abbreviation),
              0);
    std::string library = ExecutableDirectory() + "framework_startup_tests" + abbreviation + ".dll";
    ASSERT_TRUE(CopyFileA((ExecutableDirectory() + "framework_test_language.dll").c_str(), library.c_str(), FALSE))
        << library;

    EXPECT_TRUE(theApp.InitInstance());
    HINSTANCE resources = AfxGetResourceHandle();
    EXPECT_NE(resources, executable);
    EXPECT_TRUE(text.LoadString(400));
    EXPECT_EQ(text.Bytes(), "From the language library");
    EXPECT_EQ(GetEnvironmentVariableA("QUILLET_LANGUAGE_LIBRARY_RAN", nullptr, 0), 0u);

    // The end of the program gives the library back: the executable is the source again.
    EXPECT_EQ(theApp.ExitInstance(), 0);
    EXPECT_EQ(AfxGetResourceHandle(), executable);
    EXPECT_FALSE(text.LoadString(400));
    EXPECT_TRUE(DeleteFileA(library.c_str())) << "the library is still in use";
}

} // namespace

int main(int argc, char** argv)
{
    AfxInitFramework(GetModuleHandleA(nullptr));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
