// quillet-cli: the text of a file or of standard input as a C++ string literal, the same bytes
// as the converter dialog gives when no option is set; or, with --decode, the way back.
// Streamed, so in fixed memory whatever the size of the input.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "LiteralDecoder.h"
#include "LiteralStream.h"
#include "Output.h"
#include "Platform.h"
#include "Utf8.h"
#include "WriteBehind.h"

namespace {

using quillet::cli::CommandLine;
using quillet::cli::Output;
using quillet::cli::WriteBehind;

// Read a block this size at a time: large enough that the calls into the system are few, small
// enough that the block and its literal stay in the processor's cache.
constexpr std::size_t kPieceSize = 128 * 1024;

// A block of input; what is read into it is never filled in first.
struct Block {
  std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(kPieceSize);
  std::size_t size = 0;
};

constexpr char kRawControlWarning[] =
    "quillet-cli: warning: the literal holds a control byte (a lone LF or CR, or another) "
    "inside its quotes and will not compile; --escape-controls writes them as escapes, "
    "--line-breaks=any ends a line at a lone LF or CR\n";

int Fail(const std::string& what) {
  quillet::cli::WriteMessage("quillet-cli: " + what + "\n");
  return 1;
}

// The input, opened for reading, and the name its messages give it: the one it was given.
class Input {
 public:
  explicit Input(const std::string& path) {
    if (path.empty() || path == "-") {
      m_file = stdin;
      m_name = "standard input";
    } else {
      m_file = quillet::cli::OpenForReading(path);
      m_error = errno;  // before anything else can change it
      m_name = "'" + path + "'";
      m_shortName = path;
    }
  }
  ~Input() {
    if (m_file != nullptr && m_file != stdin) {
      std::fclose(m_file);
    }
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  [[nodiscard]] bool IsOpen() const { return m_file != nullptr; }
  // Reads the next block; false at the end or on an error, which Failed() then tells.
  bool Read(Block& block) {
    block.size = std::fread(block.bytes.get(), 1, kPieceSize, m_file);
    if (std::ferror(m_file) != 0) {
      m_error = errno;
    }
    return block.size != 0 || (!std::feof(m_file) && !std::ferror(m_file));
  }
  [[nodiscard]] bool Failed() const { return std::ferror(m_file) != 0; }
  // Why opening or reading failed, as the system said when it failed.
  [[nodiscard]] std::string Problem() const {
    return "cannot read " + m_name + ": " + std::strerror(m_error);
  }
  // For a place in it: "file.txt" or "<stdin>".
  [[nodiscard]] std::string PlaceName() const {
    return m_shortName.empty() ? "<stdin>" : m_shortName;
  }

 private:
  std::FILE* m_file = nullptr;
  int m_error = 0;  // errno of the failed open or read
  std::string m_name;
  std::string m_shortName;
};

// The element type of a declared literal with this prefix, as C++20 has it.
const char* ElementType(quillet::LiteralPrefix prefix) {
  switch (prefix) {
    case quillet::LiteralPrefix::kNone:
      break;
    case quillet::LiteralPrefix::kUtf8:
      return "char8_t";
    case quillet::LiteralPrefix::kUtf16:
      return "char16_t";
    case quillet::LiteralPrefix::kUtf32:
      return "char32_t";
    case quillet::LiteralPrefix::kWide:
      return "wchar_t";
  }
  return "char";
}

int Convert(const CommandLine& commandLine, Input& input, Output& output) {
  quillet::LiteralStream stream(commandLine.leadBytes, commandLine.options);
  // A prefixed literal's text must be UTF-8: a block is converted only once it is known to be.
  const bool needsUtf8 = commandLine.options.prefix != quillet::LiteralPrefix::kNone;
  quillet::Utf8Check utf8;
  const auto notUtf8 = [&] {
    return Fail(input.PlaceName() + ": at byte offset " + std::to_string(utf8.InvalidAt()) + ": " +
                utf8.Problem() + "; --prefix reads the text as UTF-8");
  };
  Block block;
  std::string out;
  if (!commandLine.declareName.empty()) {
    out = std::string("inline constexpr ") + ElementType(commandLine.options.prefix) + " " +
          commandLine.declareName + "[] = ";
  }
  WriteBehind writer(output);
  while (input.Read(block)) {
    if (needsUtf8 && !utf8.Feed({block.bytes.get(), block.size})) {
      writer.Finish();
      return notUtf8();
    }
    stream.Convert({block.bytes.get(), block.size}, out);
    if (!writer.Write(out)) {
      return Fail(output.Problem());
    }
  }
  if (input.Failed()) {
    return Fail(input.Problem());
  }
  if (needsUtf8 && !utf8.Finish()) {
    writer.Finish();
    return notUtf8();
  }
  stream.Finish(out);
  if (!commandLine.declareName.empty()) {
    out += ";\r\n";
  }
  if (!writer.Write(out) || !writer.Finish() || !output.Commit()) {
    return Fail(output.Problem());
  }
  if (stream.WroteRawControl()) {
    quillet::cli::WriteMessage(kRawControlWarning);
  }
  return 0;
}

int Decode(const CommandLine& commandLine, Input& input, Output& output) {
  quillet::LiteralDecoder decoder(commandLine.leadBytes);
  Block block;
  std::string out;
  bool good = true;
  WriteBehind writer(output);
  while (good && input.Read(block)) {
    good = decoder.Decode({block.bytes.get(), block.size}, out);
    if (!writer.Write(out)) {
      return Fail(output.Problem());
    }
  }
  if (good && input.Failed()) {
    return Fail(input.Problem());
  }
  if (!good || !decoder.Finish(out)) {
    // What came before the fault goes out before the message, as without a writer thread.
    writer.Finish();
    const quillet::LiteralDecoder::Problem& problem = decoder.GetProblem();
    return Fail(input.PlaceName() + ":" + std::to_string(problem.line) + ":" +
                std::to_string(problem.column) + ": " + problem.what);
  }
  if (!writer.Write(out) || !writer.Finish() || !output.Commit()) {
    return Fail(output.Problem());
  }
  return 0;
}

int Run(const CommandLine& commandLine) {
  Input input(commandLine.input);
  if (!input.IsOpen()) {
    return Fail(input.Problem());
  }
  Output output;
  if (!output.Open(commandLine.output)) {
    return Fail(output.Problem());
  }
  return commandLine.outcome == CommandLine::Outcome::kDecode ? Decode(commandLine, input, output)
                                                              : Convert(commandLine, input, output);
}

int WriteToStandardOutput(const char* text) {
  std::fputs(text, stdout);
  if (std::fflush(stdout) != 0) {
    return Fail(std::string("cannot write to standard output: ") + std::strerror(errno));
  }
  return 0;
}

int Main(int argc, const char* const* argv) {
  quillet::cli::PrepareStandardStreams();
  const CommandLine commandLine = quillet::cli::ParseCommandLine(argc, argv);
  switch (commandLine.outcome) {
    case CommandLine::Outcome::kShowHelp:
      return WriteToStandardOutput(quillet::cli::Help().c_str());
    case CommandLine::Outcome::kShowVersion:
      return WriteToStandardOutput("quillet-cli " QUILLET_VERSION "\n");
    case CommandLine::Outcome::kUsageError:
      quillet::cli::WriteMessage("quillet-cli: " + commandLine.problem + "\n" +
                                 quillet::cli::Usage());
      return 2;
    case CommandLine::Outcome::kConvert:
    case CommandLine::Outcome::kDecode:
      break;
  }
  try {
    return Run(commandLine);
  } catch (const std::bad_alloc&) {
    std::fputs("quillet-cli: out of memory\n", stderr);
    return 1;
  }
}

}  // namespace

#ifdef _WIN32
// The wide arguments hold every name as it is; the narrow ones would have lost what the ANSI
// code page has no character for.
int wmain(int argc, wchar_t** argv) {
  const std::vector<std::string> arguments = quillet::cli::Utf8Arguments(argc, argv);
  std::vector<const char*> pointers;
  for (const std::string& argument : arguments) {
    pointers.push_back(argument.c_str());
  }
  return Main(argc, pointers.data());
}
#else
int main(int argc, char** argv) { return Main(argc, argv); }
#endif
