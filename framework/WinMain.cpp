// The program's entry point: hands over to the framework, which runs the one application object.
#include "WinApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    return FrameworkEntry(instance);
}
