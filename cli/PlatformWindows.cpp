// Platform on Windows: names are held in UTF-8 and given to the system's wide functions, so
// a name outside the ANSI code page opens as any other.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <filesystem>

#include "Platform.h"

namespace quillet::cli {

namespace {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) {
    return {};
  }
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view wide, UINT codePage, DWORD flags) {
  if (wide.empty()) {
    return {};
  }
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, flags, wide.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

// In the ANSI code page, a character it lacks as '?' rather than a look-alike; a code page
// that refuses the flag (UTF-8, for one) holds every character anyway.
std::string InAnsiCodePage(std::wstring_view wide) {
  const std::string narrow = Narrow(wide, CP_ACP, WC_NO_BEST_FIT_CHARS);
  return narrow.empty() ? Narrow(wide, CP_ACP, 0) : narrow;
}

// The errno of a system error, for the message that names it.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_ACCESS_DENIED:
      return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    default:
      return EIO;
  }
}

}  // namespace

std::vector<std::string> Utf8Arguments(int argc, const wchar_t* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.push_back(Narrow(argv[i], CP_UTF8, 0));
  }
  return arguments;
}

void PrepareStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

std::FILE* OpenForReading(const std::string& name) { return _wfopen(Wide(name).c_str(), L"rb"); }

bool IsRegularFile(std::FILE* file) {
  return GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) == FILE_TYPE_DISK;
}

// In the user's temporary folder (tmpfile() would write to the drive's root, which users often
// may not), through the wide functions, so that any folder name serves; the system removes the
// file when its handle is closed, also when the program ends otherwise.
std::FILE* OpenTemporaryFile() {
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"qlt", 0, name) == 0) {
    errno = ErrnoOf(GetLastError());
    return nullptr;
  }
  const HANDLE handle = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(GetLastError());
    DeleteFileW(name);
    return nullptr;
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* const file = _fdopen(descriptor, "w+b");
  if (file == nullptr) {
    const int error = errno;
    _close(descriptor);
    errno = error;
  }
  return file;
}

// Opened to be shared for deletion, so that the console's Ctrl+C handler can remove it while
// it is still being written.
std::FILE* CreateNewFile(const std::string& name) {
  const HANDLE handle =
      CreateFileW(Wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(GetLastError());
    return nullptr;
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(handle);
    DeleteFileW(Wide(name).c_str());
    return nullptr;
  }
  std::FILE* const file = _fdopen(descriptor, "wb");
  if (file == nullptr) {
    const int error = errno;
    _close(descriptor);
    DeleteFileW(Wide(name).c_str());
    errno = error;
  }
  return file;
}

namespace {

// The file an interruption removes; not changed while g_removeWhenInterrupted is set, so the
// console's handler, on a thread of its own, may read it at any moment.
std::wstring g_interruptedFile;
std::atomic<bool> g_removeWhenInterrupted{false};

// Removes the file (for good once the program's handle on it is closed, as it ends), then lets
// the next handler, the system's, end the program.
BOOL WINAPI RemoveOnControl(DWORD event) {
  if (g_removeWhenInterrupted.load() &&
      (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT)) {
    DeleteFileW(g_interruptedFile.c_str());
  }
  return FALSE;
}

}  // namespace

void RemoveWhenInterrupted(const std::string& name) {
  static const bool handled = SetConsoleCtrlHandler(RemoveOnControl, TRUE) != 0;
  static_cast<void>(handled);
  g_removeWhenInterrupted.store(false);
  g_interruptedFile = Wide(name);
  g_removeWhenInterrupted.store(true);
}

void KeepWhenInterrupted() { g_removeWhenInterrupted.store(false); }

void RemoveFile(const std::string& name) { _wremove(Wide(name).c_str()); }

void RenameOver(const std::string& from, const std::string& to, std::error_code& error) {
  std::filesystem::rename(std::filesystem::path(Wide(from)), std::filesystem::path(Wide(to)),
                          error);
}

// Only a file on a disk has a device to flush to: a pipe or the console holds nothing once
// written (and Wine refuses the flush for a pipe).
bool SyncToDevice(std::FILE* file) {
  const int descriptor = _fileno(file);
  if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor))) != FILE_TYPE_DISK) {
    return true;
  }
  return _commit(descriptor) == 0;
}

// The console takes the characters themselves, whatever its code page; a file or a pipe
// gets the ANSI code page, the one the text itself is taken in by default.
void WriteMessage(std::string_view message) {
  const std::wstring wide = Wide(message);
  const HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode) != 0) {
    std::fflush(stderr);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  const std::string narrow = InAnsiCodePage(wide);
  std::fwrite(narrow.data(), 1, narrow.size(), stderr);
}

}  // namespace quillet::cli
