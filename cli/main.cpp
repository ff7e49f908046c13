// quillet-cli: the text of a file or of standard input as a C++ string literal, the same bytes
// as the converter dialog gives when no option is set, or as raw string literal pieces; or,
// with --decode, the way back. Streamed, so in fixed memory whatever the size of the input.
// The conversion is the core's; here are the files, the streams and the exit statuses.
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
#include "Documents.h"
#include "Messages.h"
#include "Output.h"
#include "Platform.h"
#include "SystemCodePage.h"
#include "WriteBehind.h"
#include "quillet/Convert.h"
#include "quillet/Decoding.h"
#include "quillet/TableHeader.h"

namespace {

using quillet::cli::CommandLine;
using quillet::cli::Output;
using quillet::cli::WriteBehind;

// Read a block this size at a time: large enough that the calls into the system are few, small
// enough that the block and its literal stay in the processor's cache.
constexpr std::size_t kBlockSize = 128 * 1024;

int Fail(const std::string& what) {
  quillet::cli::WriteMessage("quillet-cli: " + what + "\n");
  return 1;
}

// The input, opened for reading, and the name its messages give it: the one it was given.
class Input final : public quillet::TextSource {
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
  ~Input() override {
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
  bool StartOver() override {
    std::clearerr(m_file);
    if (std::fseek(m_file, 0, SEEK_SET) != 0) {
      m_error = errno;
      m_writeFailed = false;
      return false;
    }
    return true;
  }
  // Adds the bytes at the end, for a copy to be read back.
  bool Write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
      m_error = errno;
      m_writeFailed = true;
      return false;
    }
    return true;
  }
  // The block read is never filled in first.
  bool Read(std::string_view& bytes) override {
    const std::size_t size = std::fread(m_block.get(), 1, kBlockSize, m_file);
    if (std::ferror(m_file) != 0) {
      m_error = errno;
      m_writeFailed = false;
      return false;
    }
    bytes = {m_block.get(), size};
    return true;
  }
  // Why opening, reading or writing failed, as the system said when it failed.
  [[nodiscard]] std::string Problem() const override {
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
  std::unique_ptr<char[]> m_block = std::make_unique_for_overwrite<char[]>(kBlockSize);
  int m_error = 0;  // errno of the failed open, read or write
  bool m_writeFailed = false;
  std::string m_name;
  std::string m_shortName;
};

// The code written on a thread of its own to the output.
class WrittenBehind final : public quillet::CodeSink {
 public:
  explicit WrittenBehind(Output& output) : m_output(output), m_writer(output) {}
  bool Write(std::string& code) override { return m_writer.Write(code); }
  [[nodiscard]] std::string Problem() const override { return m_output.Problem(); }
  // Waits until everything taken is written; false when a write failed.
  bool Finish() { return m_writer.Finish(); }

 private:
  Output& m_output;
  WriteBehind m_writer;
};

int UsageFail(const std::string& what) {
  quillet::cli::WriteMessage("quillet-cli: " + what + "\n" + quillet::cli::Usage());
  return 2;
}

int Decode(const CommandLine& commandLine, Input& input, Output& output) {
  // A Unicode literal's text is written in the code page given, as the system maps it.
  quillet::DecodeOptions options{commandLine.leadBytes, commandLine.codePageGiven};
  std::string problem;  // why the system has no such code page
  std::unique_ptr<quillet::cli::SystemCodePage> codePage;
  if (options.inCodePage) {
    codePage = quillet::cli::OpenCodePage(commandLine.codePage, problem);
  }
  if (codePage) {
    options.writing = codePage.get();
    options.codePage = codePage->CodePage();
  }
  WrittenBehind sink(output);
  const quillet::DecodeReport report = quillet::Decode(input, sink, options);
  // What came before a failure goes out before its message, as without a writer thread.
  const bool finished = sink.Finish();
  if (report.outcome == quillet::DecodeReport::Outcome::kWritten &&
      (!finished || !output.Commit())) {
    return Fail(output.Problem());
  }
  const quillet::cli::Said said = quillet::cli::SaidOf(report, input.PlaceName(), {1, problem});
  if (!said.message.empty()) {
    quillet::cli::WriteMessage("quillet-cli: " + said.message + "\n");
  }
  return said.status;
}

// The table header of the files the input lists, which is read whole.
int WriteTable(const CommandLine& commandLine, Input& input, Output& output) {
  std::string list;
  std::string_view block;
  do {
    if (!input.Read(block)) {
      return Fail(input.Problem());
    }
    list.append(block);
  } while (!block.empty());
  const quillet::CodeOptions& options = commandLine.code;
  const quillet::TableOptions table{commandLine.table, options.namespaceName,
                                    options.inlineNamespace};
  std::string code;
  const quillet::TableProblem problem =
      quillet::WriteTableHeader(list, table, options, commandLine.leadBytes, code);
  if (!problem.what.empty()) {
    std::string place = input.PlaceName();
    if (problem.line != 0) {
      place += ':';
      place += std::to_string(problem.line);
    }
    return Fail(place.append(": ").append(problem.what));
  }
  if (!output.Write(code) || !output.Commit()) {
    return Fail(output.Problem());
  }
  return 0;
}

// Copies the input, read to its end, into a temporary file, to be read from its start again.
bool CopyToTemporaryFile(Input& input, std::optional<Input>& copy, std::string& problem) {
  std::FILE* const file = quillet::cli::OpenTemporaryFile();
  if (file == nullptr) {
    problem = std::string("cannot create a temporary file: ") + std::strerror(errno);
    return false;
  }
  copy.emplace(file, "the temporary copy of " + input.Name());
  std::string_view block;
  for (;;) {
    if (!input.Read(block)) {
      problem = input.Problem();
      return false;
    }
    if (block.empty()) {
      break;
    }
    if (!copy->Write(block)) {
      problem = copy->Problem();
      return false;
    }
  }
  if (!copy->StartOver()) {
    problem = copy->Problem();
    return false;
  }
  return true;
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
  if (commandLine.outcome == CommandLine::Outcome::kTable) {
    return WriteTable(commandLine, input, output);
  }
  // A Unicode literal of a code page's text: the characters as the system maps them.
  std::unique_ptr<quillet::cli::SystemCodePage> codePage;
  if (commandLine.codePageGiven &&
      quillet::EncodingOf(commandLine.code.conversion.prefix).readsUtf8) {
    std::string problem;
    codePage = quillet::cli::OpenCodePage(commandLine.codePage, problem);
    if (!codePage) {
      return UsageFail(problem);
    }
  }
  const quillet::CodeOptions& options = commandLine.code;
  // A double-byte character that the system's code page lacks is spelled so that a compiler
  // reading the code page takes it; where the system has no such code page, none is known.
  quillet::LeadBytes leadBytes = commandLine.leadBytes;
  if (quillet::AsksWhichPairsAreCharacters(options, leadBytes)) {
    std::string problem;
    if (const auto system = quillet::cli::OpenCodePage(commandLine.codePage, problem)) {
      leadBytes = quillet::WithCharactersOf(leadBytes, *system);
    }
  }
  // Text read more than once is read from its start again: a regular file as it is, anything
  // else from a copy.
  std::optional<Input> copy;
  if (quillet::ReadsMoreThanOnce(options) && !input.CanReadAgain()) {
    std::string problem;
    if (!CopyToTemporaryFile(input, copy, problem)) {
      return Fail(problem);
    }
  }
  Input& text = copy ? *copy : input;
  WrittenBehind sink(output);
  const quillet::ConvertReport report =
      quillet::Convert(text, sink, leadBytes, options, codePage.get());
  // What came before a failure goes out before its message, as without a writer thread.
  const bool finished = sink.Finish();
  if (report.outcome == quillet::ConvertReport::Outcome::kWritten &&
      (!finished || !output.Commit())) {
    return Fail(output.Problem());
  }
  const quillet::cli::Said said =
      quillet::cli::SaidOf(report, options, text.Name(), text.PlaceName());
  if (!said.message.empty()) {
    quillet::cli::WriteMessage("quillet-cli: " + said.message + "\n");
  }
  return said.status;
}

int WriteToStandardOutput(const char* text) {
  std::fputs(text, stdout);
  if (std::fflush(stdout) != 0) {
    return Fail(std::string("cannot write to standard output: ") + std::strerror(errno));
  }
  return 0;
}

// Each line of the list is judged as a command line of its own, its arguments between tabs,
// and the file it names opened; what would be refused is named by its line, and each line that
// declares is given the C++ standard its declaration needs, on standard output. Nothing is
// converted.
int Check(const std::string& list) {
  std::FILE* const file = quillet::cli::OpenForReading(list);
  if (file == nullptr) {
    return Fail("cannot read '" + list + "': " + std::strerror(errno));
  }
  std::string lines;
  char block[4096];
  std::size_t size = 0;
  while ((size = std::fread(block, 1, sizeof block, file)) > 0) {
    lines.append(block, size);
  }
  const bool read = std::ferror(file) == 0;
  const int error = errno;
  std::fclose(file);
  if (!read) {
    return Fail("cannot read '" + list + "': " + std::strerror(error));
  }
  int status = 0;
  std::string standards;  // for each line that declares, the C++ standard its declaration needs
  std::size_t number = 0;
  for (std::size_t start = 0; start < lines.size();) {
    std::size_t end = lines.find('\n', start);
    end = end == std::string::npos ? lines.size() : end;
    std::string_view line(lines.data() + start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    if (line.empty()) {
      continue;
    }
    std::vector<std::string> arguments = {"quillet-cli"};
    for (std::size_t from = 0;;) {
      const std::size_t tab = line.find('\t', from);
      arguments.emplace_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
      if (tab == std::string_view::npos) {
        break;
      }
      from = tab + 1;
    }
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) {
      pointers.push_back(argument.c_str());
    }
    const CommandLine judged =
        quillet::cli::ParseCommandLine(static_cast<int>(pointers.size()), pointers.data());
    std::string problem;
    if (judged.outcome == CommandLine::Outcome::kUsageError) {
      problem = judged.problem;
    } else if (const Input input(judged.input); !input.IsOpen()) {
      problem = input.Problem();  // a file named on the line must be there to be read
    }
    if (!problem.empty()) {
      quillet::cli::WriteMessage(list + ":" + std::to_string(number) + ": " + problem + "\n");
      status = 2;
    } else if (judged.outcome == CommandLine::Outcome::kConvert &&
               !judged.code.declareName.empty()) {
      const unsigned standard = quillet::StandardNeeded(quillet::DeclarationOf(judged.code, false));
      standards += list + ":" + std::to_string(number) + ": C++" + std::to_string(standard) + "\n";
    }
  }
  const int written = WriteToStandardOutput(standards.c_str());
  return status != 0 ? status : written;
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
      return UsageFail(commandLine.problem);
    case CommandLine::Outcome::kConvert:
    case CommandLine::Outcome::kDecode:
    case CommandLine::Outcome::kCheck:
    case CommandLine::Outcome::kTable:
      break;
  }
  try {
    if (commandLine.outcome == CommandLine::Outcome::kCheck) {
      return Check(commandLine.checkList);
    }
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
