// quillet-cli: the text of a file or of standard input as a C++ string literal on standard
// output, the same bytes as the converter dialog gives; streamed, so in fixed memory.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "CommandLine.h"
#include "LiteralStream.h"

namespace {

using quillet::cli::CommandLine;

constexpr std::size_t kPieceSize = 64 * 1024;

// The bytes go in and out exactly as they are, and a closed pipe is a write error to report
// rather than a signal that ends the program without a word.
void PrepareStandardStreams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#else
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

int Fail(const std::string& what, int error) {
  std::fprintf(stderr, "quillet-cli: %s: %s\n", what.c_str(), std::strerror(error));
  return 1;
}

// Writes and empties `out`; false, with errno set, when the bytes could not all be written.
bool WriteOut(std::string& out) {
  const bool written = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
  out.clear();
  return written;
}

int Convert(const CommandLine& commandLine, std::FILE* in, const std::string& inName) {
  quillet::LiteralStream stream(
      commandLine.leadBytes,
      {.doublePercent = commandLine.doublePercent, .html = commandLine.forHtml});
  std::vector<char> piece(kPieceSize);
  std::string out;
  for (;;) {
    const std::size_t got = std::fread(piece.data(), 1, piece.size(), in);
    if (std::ferror(in)) {
      return Fail("cannot read " + inName, errno);
    }
    stream.Convert({piece.data(), got}, out);
    if (!WriteOut(out)) {
      return Fail("cannot write to standard output", errno);
    }
    if (got < piece.size()) {
      break;
    }
  }
  stream.Finish(out);
  if (!WriteOut(out) || std::fflush(stdout) != 0) {
    return Fail("cannot write to standard output", errno);
  }
  return 0;
}

int Run(const CommandLine& commandLine) {
  if (commandLine.file.empty() || commandLine.file == "-") {
    return Convert(commandLine, stdin, "standard input");
  }
  const std::string inName = "'" + commandLine.file + "'";
  std::FILE* in = std::fopen(commandLine.file.c_str(), "rb");
  if (in == nullptr) {
    return Fail("cannot read " + inName, errno);
  }
  const int status = Convert(commandLine, in, inName);
  std::fclose(in);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  PrepareStandardStreams();
  const CommandLine commandLine = quillet::cli::ParseCommandLine(argc, argv);
  switch (commandLine.outcome) {
    case CommandLine::Outcome::kShowHelp:
      std::fputs(quillet::cli::kHelp, stdout);
      return std::fflush(stdout) == 0 ? 0 : Fail("cannot write to standard output", errno);
    case CommandLine::Outcome::kUsageError:
      std::fprintf(stderr, "quillet-cli: %s\n%s", commandLine.problem.c_str(),
                   quillet::cli::kUsage);
      return 2;
    case CommandLine::Outcome::kConvert:
      break;
  }
  try {
    return Run(commandLine);
  } catch (const std::bad_alloc&) {
    std::fputs("quillet-cli: out of memory\n", stderr);
    return 1;
  }
}
