// Runs the built quillet-cli as a process, as a script would: its arguments, what its
// standard input reads and where its standard output goes; gives back what it wrote and its
// exit status. Used by the command-line tests (POSIX hosts).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quillet::test {

struct CliResult {
  int exitCode = -1;  // -1 when the process ended by a signal
  int signal = 0;
  std::string out;
  std::string err;
};

enum class CliOutput { kCaptured, kDeviceFull, kClosedPipe };

struct CliRun {
  std::vector<std::string> arguments;
  std::string input;  // the bytes of standard input
  CliOutput output = CliOutput::kCaptured;
  std::size_t fileSizeLimit = 0;  // when not 0, no file the program writes may grow past it
};

CliResult RunCli(const CliRun& run);

// A file holding `bytes`, in the test's own temporary folder; returns its path.
std::string WriteTempFile(const std::string& name, const std::string& bytes);

}  // namespace quillet::test
