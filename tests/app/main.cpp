// The dialog tests' process is set up as the framework sets up Quillet.exe: it has an application
// object of the program's class, so message boxes carry this exe's name and a test can run the
// program's start-up.
#include <windows.h>

#include <gtest/gtest.h>

#include "ConverterApp.h"

namespace {

CConverterApp theApp;

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    AfxInitFramework(GetModuleHandleA(nullptr));
    return RUN_ALL_TESTS();
}
