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

#include "ArrayElements.h"
#include "CommandLine.h"
#include "Declaration.h"
#include "Documents.h"
#include "Embedding.h"
#include "Fingerprint.h"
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
using quillet::cli::Fingerprint;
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
    m_pass = {};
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
    if (m_readAgain) {
      m_pass.Add(block.bytes.get(), block.size);
    }
    return block.size != 0 || (!std::feof(m_file) && !std::ferror(m_file));
  }
  [[nodiscard]] bool Failed() const { return std::ferror(m_file) != 0; }
  // The text will be read more than once: each pass is to be checked against the first.
  void WillReadAgain() { m_readAgain = true; }
  // Ends a pass read to the end: false when the pass read other bytes than the first one did,
  // so that what the first pass learnt of the text (a raw literal's delimiter, the length of
  // the literal) does not hold for what is written.
  bool EndPass() {
    if (!m_readAgain) {
      return true;
    }
    const std::uint64_t read = m_pass.Value();
    m_pass = {};
    if (!m_firstPass) {
      m_firstPass = read;
    }
    return *m_firstPass == read;
  }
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
  bool m_readAgain = false;
  Fingerprint m_pass;                        // of what the pass under way has read
  std::optional<std::uint64_t> m_firstPass;  // of what the first pass read
  std::string m_name;
  std::string m_shortName;
};

// A prefixed literal's text must be UTF-8: each block is checked before it is converted, on
// the first pass over the text.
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

// Reads the text from its start to its end through the check, giving each block to `take`;
// false, with the problem, when the text cannot be read or is not UTF-8, or when `take` fails
// (and says why in `problem`).
template <class Take>
bool ReadPass(Input& text, TextCheck& check, std::string& problem, Take take) {
  Block block;
  while (text.Read(block)) {
    if (!check.Feed(block)) {
      problem = check.Problem(text);
      return false;
    }
    if (!take(std::string_view(block.bytes.get(), block.size))) {
      return false;
    }
  }
  if (text.Failed()) {
    problem = text.Problem();
    return false;
  }
  if (!text.EndPass()) {
    problem = text.Name() +
              " changed while it was read; it is read more than once with these "
              "options, and must stay as it is until the literal is written";
    return false;
  }
  if (!check.Finish()) {
    problem = check.Problem(text);
    return false;
  }
  return true;
}

std::string NotReadBack(const quillet::DeclaredLength& length) {
  const quillet::LiteralDecoder::Problem& problem = length.Problem();
  return "internal error: the literal written does not read back (" + std::to_string(problem.line) +
         ":" + std::to_string(problem.column) + ": " + problem.what + ")";
}

// Writes the literal that the stream makes of the text, or the array it stands for, inside the
// declaration when one is asked for.
template <class Stream>
int WriteData(const CommandLine& commandLine, Stream& stream, Input& text, Output& output,
              TextCheck& check, bool array) {
  const quillet::EmbeddingOptions& options = commandLine.embedding;
  const bool declared = !options.declareName.empty();
  const quillet::LiteralPrefix prefix = options.conversion.prefix;
  const quillet::Declaration declaration = quillet::DeclarationOf(options, array);
  std::string out = declared ? quillet::DeclarationOpening(declaration) : std::string();
  // The literal as it goes out, read back for the check after the declaration, or into the
  // array's elements.
  quillet::DeclaredLength length(commandLine.leadBytes);
  quillet::ArrayElements elements(prefix, true);
  std::string literal;
  const auto put = [&](std::string& pieces) {
    if (array) {
      elements.Put(length.Read(pieces), out);
    } else {
      if (declared) {
        length.Read(pieces);
      }
      out += pieces;
    }
    pieces.clear();
  };
  WriteBehind writer(output);
  std::string problem;
  const bool read = ReadPass(text, check, problem, [&](std::string_view block) {
    stream.Convert(block, literal);
    put(literal);
    if (!writer.Write(out)) {
      problem = output.Problem();
      return false;
    }
    return true;
  });
  if (!read) {
    writer.Finish();
    return Fail(problem);
  }
  stream.Finish(literal);
  put(literal);
  if (declared) {
    std::string_view last;
    if (!length.Finish(last)) {
      writer.Finish();
      return Fail(NotReadBack(length));
    }
    if (array) {
      elements.Put(last, out);
      elements.Finish(out);
    }
    out += quillet::DeclarationClosing(declaration, length);
  }
  if (!writer.Write(out) || !writer.Finish() || !output.Commit()) {
    return Fail(output.Problem());
  }
  if constexpr (requires { stream.WroteUnescapedControl(); }) {
    if (!array && stream.WroteUnescapedControl()) {
      quillet::cli::WriteMessage("quillet-cli: " + std::string(quillet::kUnescapedControlWarning) +
                                 "\n");
    }
  }
  return 0;
}

// Converts the text through a stream from `makeStream`: first once to read the literal back
// for its length when the target may refuse it whole, then to write it in the form it takes.
template <class MakeStream>
int WriteInForm(const CommandLine& commandLine, Input& text, Output& output, TextCheck& check,
                MakeStream makeStream) {
  const quillet::EmbeddingOptions& options = commandLine.embedding;
  if (quillet::WholeLiteralLimit(options.target) == 0) {
    auto stream = makeStream();
    return WriteData(commandLine, stream, text, output, check, false);
  }
  quillet::DeclaredLength length(commandLine.leadBytes);
  std::string problem;
  {
    auto stream = makeStream();
    std::string literal;
    const bool read = ReadPass(text, check, problem, [&](std::string_view block) {
      stream.Convert(block, literal);
      length.Read(literal);
      literal.clear();
      return true;
    });
    if (!read) {
      return Fail(problem);
    }
    stream.Finish(literal);
    length.Read(literal);
    std::string_view last;
    if (!length.Finish(last)) {
      return Fail(NotReadBack(length));
    }
  }
  const quillet::DataForm form = quillet::FormFor(options, length);
  if (!form.problem.empty()) {
    quillet::cli::WriteMessage("quillet-cli: " + form.problem + "\n");
    return 2;
  }
  if (!text.StartOver()) {
    return Fail(text.Problem());
  }
  TextCheck checked(false);
  auto stream = makeStream();
  const int status = WriteData(commandLine, stream, text, output, checked, form.array);
  if (status == 0 && form.array) {
    quillet::cli::WriteMessage("quillet-cli: " + form.warning + "\n");
  }
  return status;
}

bool WantsUtf8(const CommandLine& commandLine) {
  return commandLine.embedding.conversion.prefix != quillet::LiteralPrefix::kNone;
}

int Convert(const CommandLine& commandLine, Input& text, Output& output) {
  TextCheck check(WantsUtf8(commandLine));
  const quillet::ConversionOptions conversion = quillet::PieceOptions(commandLine.embedding);
  return WriteInForm(commandLine, text, output, check,
                     [&] { return quillet::LiteralStream(commandLine.leadBytes, conversion); });
}

// The raw literal's delimiter goes out first and depends on the whole text, so the text is read
// to find it, then again to write it. A text that takes every short name is read more times to
// find the delimiter.
int ConvertRaw(const CommandLine& commandLine, Input& text, Output& output) {
  quillet::RawDelimiterSearch search;
  std::string problem;
  // The first pass reads the text as it came, so that a text that is not UTF-8 is named as such.
  TextCheck check(WantsUtf8(commandLine));
  for (bool known = false; !known;) {
    const auto scan = [&](std::string_view block) {
      search.Scan(block);
      return true;
    };
    if (!ReadPass(text, check, problem, scan)) {
      return Fail(problem);
    }
    check = TextCheck(false);
    known = search.FinishPass();
    if (!text.StartOver()) {
      return Fail(text.Problem());
    }
  }
  const quillet::ConversionOptions conversion = quillet::PieceOptions(commandLine.embedding);
  return WriteInForm(commandLine, text, output, check, [&] {
    return quillet::RawLiteralStream(commandLine.leadBytes, conversion, search.Delimiter());
  });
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

// Copies the input, read to its end, into a temporary file, to be read from its start again.
bool CopyToTemporaryFile(Input& input, std::optional<Input>& copy, std::string& problem) {
  std::FILE* const file = quillet::cli::OpenTemporaryFile();
  if (file == nullptr) {
    problem = std::string("cannot create a temporary file: ") + std::strerror(errno);
    return false;
  }
  copy.emplace(file, "the temporary copy of " + input.Name());
  Block block;
  while (input.Read(block)) {
    if (!copy->Write(block)) {
      problem = copy->Problem();
      return false;
    }
  }
  if (input.Failed()) {
    problem = input.Problem();
    return false;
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
  // A raw literal's delimiter, and whether the target takes the literal whole, depend on the
  // whole text, so it is read more than once: a regular file from its start, anything else
  // from a copy.
  const quillet::EmbeddingOptions& options = commandLine.embedding;
  const bool readsAgain = options.raw || quillet::WholeLiteralLimit(options.target) != 0;
  std::optional<Input> copy;
  if (readsAgain && !input.CanReadAgain()) {
    std::string problem;
    if (!CopyToTemporaryFile(input, copy, problem)) {
      return Fail(problem);
    }
  }
  Input& text = copy ? *copy : input;
  if (readsAgain) {
    text.WillReadAgain();
  }
  return options.raw ? ConvertRaw(commandLine, text, output) : Convert(commandLine, text, output);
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
