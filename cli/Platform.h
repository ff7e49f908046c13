// Platform: what quillet-cli does differently on Windows and elsewhere with names, files and
// messages. Used by main and Output.
//
// On Windows the arguments are taken from the wide command line and held in UTF-8, so that
// any name reaches the file system whole; elsewhere names are the bytes given.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace quillet::cli {

#ifdef _WIN32
// The arguments of wmain, in UTF-8.
[[nodiscard]] std::vector<std::string> Utf8Arguments(int argc, const wchar_t* const* argv);
#endif

// The bytes go in and out exactly as they are, and a closed pipe or a file grown past the
// size limit is a write error to report rather than a signal that ends the program without a
// word (and, for -o, without removing the temporary file).
void PrepareStandardStreams();

// fopen for reading bytes; errno says why it failed.
[[nodiscard]] std::FILE* OpenForReading(const std::string& name);
// Whether `file` is a regular file on a disk, which can be read again from its start (no pipe,
// terminal or device).
[[nodiscard]] bool IsRegularFile(std::FILE* file);
// A new file for writing bytes and reading them back, in the user's temporary folder, removed
// when it is closed or the program ends; nullptr when none can be made, errno says why.
[[nodiscard]] std::FILE* OpenTemporaryFile();
// A new file for writing bytes that did not exist before, or nullptr; errno says why. It can
// be removed while it is open, which RemoveWhenInterrupted needs on Windows.
[[nodiscard]] std::FILE* CreateNewFile(const std::string& name);
// From now until KeepWhenInterrupted, the program stopped by Ctrl+C (SIGINT, and on Windows
// the console's Ctrl+C and Ctrl+Break) or asked to end (SIGTERM, SIGHUP) removes the file
// `name` first, so that a conversion broken off leaves no temporary file behind. One file at a
// time; a signal the program was started ignoring stays ignored.
void RemoveWhenInterrupted(const std::string& name);
void KeepWhenInterrupted();
void RemoveFile(const std::string& name);
// Renames `from` over `to`, which may exist.
void RenameOver(const std::string& from, const std::string& to, std::error_code& error);
// Everything written to `file` reaches the device; true for a pipe or a terminal, which have
// nothing to flush once written.
[[nodiscard]] bool SyncToDevice(std::FILE* file);

// Writes a message to standard error, in a form the reader can read: on Windows the console
// shows every name as it is; redirected, the message is in the ANSI code page.
void WriteMessage(std::string_view message);

}  // namespace quillet::cli
