// Runs a quillet-cli as a process, as a script would: its arguments, what its standard input
// reads and where its standard output goes; gives back what it wrote and its exit status.
// The program is a parameter: the native build's, or the Windows one through Wine's runner.
// Used by the command-line tests (POSIX hosts).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quillet::test {

// What starts the program, before its own arguments: its path, or a runner's command line
// that ends with the program (wine-run BITS PREFIX quillet-cli.exe).
using CliCommand = std::vector<std::string>;

struct CliResult {
  int exitCode = -1;  // -1 when the process ended by a signal
  int signal = 0;
  std::string out;
  std::string err;
};

enum class CliOutput {
  kCaptured,    // a file, read once the program has ended
  kPipe,        // a pipe, read while the program writes
  kTerminal,    // a pseudo-terminal in raw mode, read while the program writes
  kDeviceFull,  // /dev/full
  kClosedPipe,  // a pipe whose reading end is closed
};

struct CliRun {
  std::vector<std::string> arguments;
  std::string input;  // the bytes of standard input
  CliOutput output = CliOutput::kCaptured;
  std::size_t fileSizeLimit = 0;  // when not 0, no file the program writes may grow past it
  // NAME=value settings that replace the test's own of that name.
  std::vector<std::string> environment = {};
};

CliResult RunCli(const CliCommand& command, const CliRun& run);

// A file holding `bytes`, in the test's own temporary folder; returns its path.
std::string WriteTempFile(const std::string& name, const std::string& bytes);

// The bytes of a file; empty when there is none.
std::string ReadBack(const std::string& path);

// A folder of its own for each test that writes files, removed with what it holds.
class OutputFolder {
 public:
  explicit OutputFolder(const std::string& name);
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  [[nodiscard]] std::string Path(const std::string& file) const { return m_path + "/" + file; }
  [[nodiscard]] std::vector<std::string> Files() const;  // sorted by name

 private:
  std::string m_path;
};

}  // namespace quillet::test
