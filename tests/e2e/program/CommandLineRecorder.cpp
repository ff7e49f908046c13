// A stand-in for the program registered for ".htm" files: it writes the command line it was started
// with to "recorded-command-line.txt" beside itself, whole or not at all, and ends.
#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char path[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return 1;
    std::string folder(path, length);
    folder.erase(folder.find_last_of("\\/") + 1);
    const std::string partial = folder + "recorded-command-line.partial";
    const std::string recorded = folder + "recorded-command-line.txt";

    const char* commandLine = GetCommandLineA();
    HANDLE file =
        CreateFileA(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const DWORD size = lstrlenA(commandLine);
    const BOOL wrote = WriteFile(file, commandLine, size, &written, nullptr) && written == size;
    CloseHandle(file);
    // The reader polls for the final name, so it never sees half a line.
    return wrote && MoveFileExA(partial.c_str(), recorded.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
