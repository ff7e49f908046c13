// quillet-cli: the text of a file or of standard input as a C++ string literal, the same bytes
// as the converter dialog gives when no option is set, or as raw string literal pieces; or,
// with --decode, the way back. Streamed, so in fixed memory whatever the size of the input.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CommandLine.h"
#include "DeclaredLength.h"
#include "LiteralDecoder.h"
#include "LiteralStream.h"
#include "Output.h"
#include "Platform.h"
#include "RawDelimiter.h"
#include "RawLiteral.h"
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
  // A file made by the program, which the input owns, such as a temporary copy of another.
  Input(std::FILE* file, std::string name) : m_file(file), m_name(std::move(name)) {}
  ~Input() {
    if (m_file != nullptr && m_file != stdin) {
      std::fclose(m_file);
    }
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  [[nodiscard]] bool IsOpen() const { return m_file != nullptr; }
  // A named regular file, which StartOver can read again.
  [[nodiscard]] bool CanReadAgain() const {
    return m_file != stdin && quillet::cli::IsRegularFile(m_file);
  }
  // Goes back to the start, to read everything once more.
  bool StartOver() {
    std::clearerr(m_file);
    if (std::fseek(m_file, 0, SEEK_SET) != 0) {
      m_error = errno;
      m_writeFailed = false;
      return false;
    }
    return true;
  }
  // Adds the block at the end, for a copy to be read back.
  bool Write(const Block& block) {
    if (std::fwrite(block.bytes.get(), 1, block.size, m_file) != block.size) {
      m_error = errno;
      m_writeFailed = true;
      return false;
    }
    return true;
  }
  // Reads the next block; false at the end or on an error, which Failed() then tells.
  bool Read(Block& block) {
    block.size = std::fread(block.bytes.get(), 1, kPieceSize, m_file);
    if (std::ferror(m_file) != 0) {
      m_error = errno;
    }
    return block.size != 0 || (!std::feof(m_file) && !std::ferror(m_file));
  }
  [[nodiscard]] bool Failed() const { return std::ferror(m_file) != 0; }
  // Why opening, reading or writing failed, as the system said when it failed.
  [[nodiscard]] std::string Problem() const {
    return (m_writeFailed ? "cannot write " : "cannot read ") + m_name + ": " +
           std::strerror(m_error);
  }
  // For messages: "'file.txt'" or "standard input".
  [[nodiscard]] const std::string& Name() const { return m_name; }
  // For a place in it: "file.txt" or "<stdin>".
  [[nodiscard]] std::string PlaceName() const {
    return m_shortName.empty() ? "<stdin>" : m_shortName;
  }

 private:
  std::FILE* m_file = nullptr;
  int m_error = 0;  // errno of the failed open, read or write
  bool m_writeFailed = false;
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

// A prefixed literal's text must be UTF-8: each block is checked before it is converted.
class TextCheck {
 public:
  explicit TextCheck(bool wanted) : m_wanted(wanted) {}
  // False once the text is known not to be UTF-8.
  bool Feed(const Block& block) {
    return !m_wanted || m_utf8.Feed({block.bytes.get(), block.size});
  }
  bool Finish() { return !m_wanted || m_utf8.Finish(); }
  [[nodiscard]] std::string Problem(const Input& input) const {
    return input.PlaceName() + ": at byte offset " + std::to_string(m_utf8.InvalidAt()) + ": " +
           m_utf8.Problem() + "; --prefix reads the text as UTF-8";
  }

 private:
  bool m_wanted;
  quillet::Utf8Check m_utf8;
};

bool WantsUtf8(const CommandLine& commandLine) {
  return commandLine.options.prefix != quillet::LiteralPrefix::kNone;
}

// The string view type of std for a literal with this prefix.
const char* ViewType(quillet::LiteralPrefix prefix) {
  switch (prefix) {
    case quillet::LiteralPrefix::kNone:
      break;
    case quillet::LiteralPrefix::kUtf8:
      return "u8string_view";
    case quillet::LiteralPrefix::kUtf16:
      return "u16string_view";
    case quillet::LiteralPrefix::kUtf32:
      return "u32string_view";
    case quillet::LiteralPrefix::kWide:
      return "wstring_view";
  }
  return "string_view";
}

// Writes the literal that `stream` makes of the input, inside the declaration when one is asked
// for.
template <class Stream>
int WriteLiteral(const CommandLine& commandLine, Stream& stream, Input& input, Output& output,
                 TextCheck& check) {
  Block block;
  std::string out;
  const bool declared = !commandLine.declareName.empty();
  const quillet::LiteralPrefix prefix = commandLine.options.prefix;
  const std::string& name = commandLine.declareName;
  if (declared && commandLine.view) {
    out = std::string("#include <string_view>\r\ninline constexpr std::") + ViewType(prefix) + " " +
          name + "{";
  } else if (declared) {
    out = std::string("inline constexpr ") + ElementType(prefix) + " " + name + "[] = ";
  }
  // The literal as it goes out, read back for the check after the declaration.
  quillet::cli::DeclaredLength length(commandLine.leadBytes);
  std::size_t literalStart = out.size();
  const auto readBack = [&] {
    if (declared) {
      length.Read(std::string_view(out).substr(literalStart));
      literalStart = 0;
    }
  };
  WriteBehind writer(output);
  const auto notUtf8 = [&] {
    writer.Finish();
    return Fail(check.Problem(input));
  };
  while (input.Read(block)) {
    if (!check.Feed(block)) {
      return notUtf8();
    }
    stream.Convert({block.bytes.get(), block.size}, out);
    readBack();
    if (!writer.Write(out)) {
      return Fail(output.Problem());
    }
  }
  if (input.Failed()) {
    return Fail(input.Problem());
  }
  if (!check.Finish()) {
    return notUtf8();
  }
  stream.Finish(out);
  readBack();
  if (declared) {
    if (!length.Finish()) {
      writer.Finish();
      const quillet::LiteralDecoder::Problem& problem = length.Problem();
      return Fail("internal error: the literal written does not read back (" +
                  std::to_string(problem.line) + ":" + std::to_string(problem.column) + ": " +
                  problem.what + ")");
    }
    if (commandLine.view) {
      // A view of a literal that a compiler read shorter has no byte at its end; of one read
      // longer, not the terminator.
      out += ", " + length.Length(prefix) + "};\r\nstatic_assert(" + name + ".data()[" + name +
             ".size()] == 0);\r\n";
    } else {
      out += ";\r\n" + length.Check(name, prefix);
    }
  }
  if (!writer.Write(out) || !writer.Finish() || !output.Commit()) {
    return Fail(output.Problem());
  }
  return 0;
}

int Convert(const CommandLine& commandLine, Input& input, Output& output) {
  quillet::LiteralStream stream(commandLine.leadBytes, commandLine.options);
  TextCheck check(WantsUtf8(commandLine));
  const int status = WriteLiteral(commandLine, stream, input, output, check);
  if (status == 0 && stream.WroteRawControl()) {
    quillet::cli::WriteMessage(kRawControlWarning);
  }
  return status;
}

// Reads the text from its start to its end into the delimiter search and the check, and into
// `copy` if any.
bool ScanPass(Input& text, quillet::RawDelimiterSearch& search, TextCheck& check, Input* copy,
              std::string& problem) {
  Block block;
  while (text.Read(block)) {
    if (!check.Feed(block)) {
      problem = check.Problem(text);
      return false;
    }
    search.Scan({block.bytes.get(), block.size});
    if (copy != nullptr && !copy->Write(block)) {
      problem = copy->Problem();
      return false;
    }
  }
  if (text.Failed()) {
    problem = text.Problem();
    return false;
  }
  if (!check.Finish()) {
    problem = check.Problem(text);
    return false;
  }
  return true;
}

// The raw literal's delimiter goes out first and depends on the whole text, so the text is read
// to find it, then again to write it: a regular file from its start, anything else from a copy
// made in a temporary file while it is read the first time. A text that takes every short name
// is read more times to find the delimiter, each time from the file or the copy.
int ConvertRaw(const CommandLine& commandLine, Input& input, Output& output) {
  std::optional<Input> copy;
  if (!input.CanReadAgain()) {
    std::FILE* const file = quillet::cli::OpenTemporaryFile();
    if (file == nullptr) {
      return Fail(std::string("cannot create a temporary file: ") + std::strerror(errno));
    }
    copy.emplace(file, "the temporary copy of " + input.Name());
  }
  quillet::RawDelimiterSearch search;
  std::string problem;
  // The first pass reads the text as it came, so that a text that is not UTF-8 is named as such.
  TextCheck check(WantsUtf8(commandLine));
  TextCheck checked(false);
  if (!ScanPass(input, search, check, copy ? &*copy : nullptr, problem)) {
    return Fail(problem);
  }
  Input& text = copy ? *copy : input;
  for (bool known = search.FinishPass();; known = search.FinishPass()) {
    if (!text.StartOver()) {
      return Fail(text.Problem());
    }
    if (known) {
      break;
    }
    if (!ScanPass(text, search, checked, nullptr, problem)) {
      return Fail(problem);
    }
  }
  quillet::RawLiteralStream stream(commandLine.leadBytes, commandLine.options, search.Delimiter());
  return WriteLiteral(commandLine, stream, text, output, checked);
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
  if (commandLine.outcome == CommandLine::Outcome::kDecode) {
    return Decode(commandLine, input, output);
  }
  return commandLine.raw ? ConvertRaw(commandLine, input, output)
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
