// quillet-cli run as a process: options, where the text comes from and where it goes, exit
// codes and messages, the warning, write errors, --decode, and large inputs streamed to the
// same bytes as the core gives.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "CliProcess.h"
#include "CppLiteral.h"
#include "LeadBytes.h"

namespace quillet {
namespace {

using test::CliOutput;
using test::CliResult;
using test::RunCli;

// How a usage error's message goes on after its first line.
const std::string kUsageStart = "Usage: quillet-cli [--percent] [--html] [--codepage=N]";

struct ConversionRow {
  const char* condition;
  std::vector<std::string> arguments;
  std::string input;
  std::string literal;
};

const ConversionRow kConversionRows[] = {
    {"no options", {}, R"(say "hi" at 100% in C:\dir)", R"("say \"hi\" at 100% in C:\\dir")"},
    {"percent doubled",
     {"--percent"},
     R"(say "hi" at 100% in C:\dir)",
     R"("say \"hi\" at 100%% in C:\\dir")"},
    {"HTML", {"--html"}, R"(<a href="x">)", R"("&lt;a href=\"x\"&gt;")"},
    {"HTML and percent", {"--html", "--percent"}, "100% & <b>", R"("100%% &amp; &lt;b&gt;")"},
    {"empty input", {}, "", R"("")"},
    {"line breaks", {}, "a\r\nb\r\n", "\"a\\r\\n\"\r\n\"b\\r\\n\"\r\n\"\""},
    {"lone LF and CR copied untranslated", {}, "a\nb\rc", "\"a\nb\rc\""},
    {"NUL bytes", {}, std::string("a\0b", 3), std::string("\"a\0b\"", 5)},
    {"code page 932 keeps 0x95 0x5C", {"--codepage", "932"}, "\x95\x5C", "\"\x95\x5C\""},
    {"code page 1252 is single-byte", {"--codepage", "1252"}, "\x95\x5C", "\"\x95\\\\\""},
    {"code page 0 is single-byte", {"--codepage", "0"}, "\x95\x5C", "\"\x95\\\\\""},
    {"code page 1361 with HTML", {"--codepage", "1361", "--html"}, "\x84<<", "\"\x84<&lt;\""},
    {"lead byte at the end", {"--codepage", "936"}, "\\\x81", "\"\\\\\x81\""},
    {"an option given twice", {"--percent", "--percent"}, "%", R"("%%")"},
    {"code page with =", {"--codepage=932"}, "\x95\x5C", "\"\x95\x5C\""},
    {"any line break", {"--line-breaks=any"}, "a\nb\r", "\"a\\n\"\r\n\"b\\r\"\r\n\"\""},
    {"any line break, value apart", {"--line-breaks", "any"}, "a\nb", "\"a\\n\"\r\n\"b\""},
    {"CR LF line breaks", {"--line-breaks=crlf"}, "a\r\nb", "\"a\\r\\n\"\r\n\"b\""},
    {"control escapes",
     {"--escape-controls"},
     std::string("\0"
                 "1\t\x7F",
                 4),
     R"("\0001\t\177")"},
    {"maximum piece", {"--max-piece=4"}, "abcdef", "\"abcd\"\r\n\"ef\""},
    {"maximum piece, value apart", {"--max-piece", "5"}, "abcdef", "\"abcde\"\r\n\"f\""},
    {"trigraphs", {"--trigraph-safe"}, "?\?=", R"("?\?=")"},
    {"pure ASCII", {"--ascii"}, "\xE9", R"("\351")"},
    {"pure ASCII, double-byte", {"--ascii", "--codepage=936"}, "\x81\x5C", R"("\201\134")"},
    {"declaration",
     {"--declare=kGreeting"},
     "hi\r\n",
     "inline constexpr char kGreeting[] = \"hi\\r\\n\"\r\n\"\";\r\n"},
    {"declaration with a value apart",
     {"--declare", "_x9"},
     "",
     "inline constexpr char _x9[] = \"\";\r\n"},
    {"decode", {"--decode"}, "\"a\\n\" // x\n \"\\x41\"", "a\nA"},
    {"decode double-byte", {"--decode", "--codepage=932"}, "\"\x95\x5C\"", "\x95\x5C"},
    {"everything at once",
     {"--percent", "--html", "--line-breaks=any", "--escape-controls", "--max-piece=8",
      "--trigraph-safe", "--ascii", "--codepage=949"},
     "%<\x01\n??\x81\x41",
     "\"%%&lt;\"\r\n\"\\001\\n\"\r\n\"?\\?\"\r\n\"\\201\\101\""},
};

TEST(QuilletCli, WritesExactlyTheLiteralOfStandardInput) {
  for (const ConversionRow& row : kConversionRows) {
    SCOPED_TRACE(row.condition);
    const CliResult result = RunCli({row.arguments, row.input});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, row.literal);
    EXPECT_TRUE(result.err.empty() || result.err.rfind("quillet-cli: warning: ", 0) == 0)
        << result.err;
  }
}

TEST(QuilletCli, ReadsAFileStandardInputOrDashAlike) {
  const std::string text = "say \"hi\"\r\n100% <ok>";
  const std::string literal = "\"say \\\"hi\\\"\\r\\n\"\r\n\"100%% &lt;ok&gt;\"";
  const std::string file = test::WriteTempFile("input", text);
  const std::vector<std::vector<std::string>> argumentLists = {
      {"--percent", "--html"},
      {"--percent", "--html", "-"},
      {"--percent", "--html", file},
      {file, "--html", "--percent"},
  };
  for (const std::vector<std::string>& arguments : argumentLists) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    // Standard input holds other text, so reading the wrong source shows.
    const std::string input = arguments.back() == file || arguments.front() == file ? "x" : text;
    const CliResult result = RunCli({arguments, input});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, literal);
  }
  std::remove(file.c_str());
}

struct UsageRow {
  std::vector<std::string> arguments;
  std::string problem;
};

const UsageRow kUsageRows[] = {
    {{"--bogus"}, "The following argument was not expected: --bogus"},
    {{"-p"}, "The following argument was not expected: -p"},
    {{"--codepage", "1250"}, "unknown code page '1250' (0, 1252, 932, 936, 949, 950 or 1361)"},
    {{"--codepage", "65001"}, "unknown code page '65001' (0, 1252, 932, 936, 949, 950 or 1361)"},
    {{"--codepage=932x"}, "unknown code page '932x' (0, 1252, 932, 936, 949, 950 or 1361)"},
    {{"--codepage", "-932"}, "unknown code page '-932' (0, 1252, 932, 936, 949, 950 or 1361)"},
    {{"--codepage=4295033788"},
     "unknown code page '4295033788' (0, 1252, 932, 936, 949, 950 or 1361)"},
    {{"--codepage"}, "--codepage: 1 required TEXT missing"},
    {{"a.txt", "b.txt"}, "The following argument was not expected: b.txt"},
    {{"--line-breaks=lf"}, "--line-breaks: lf not in {crlf,any}"},
    {{"--max-piece=3"},
     "--max-piece=3 is too small: with these options a piece must hold 4 bytes, the longest "
     "escape"},
    {{"--max-piece=4", "--html"},
     "--max-piece=4 is too small: with these options a piece must hold 5 bytes, the longest "
     "escape"},
    {{"--max-piece=7", "--ascii", "--codepage=932"},
     "--max-piece=7 is too small: with these options a piece must hold 8 bytes, the longest "
     "escape"},
    {{"--max-piece=-5"}, "--max-piece needs a number of bytes, not '-5'"},
    {{"--max-piece=many"}, "--max-piece needs a number of bytes, not 'many'"},
    {{"--declare=9lives"}, "--declare needs a C++ identifier, not '9lives'"},
    {{"--declare=a-b"}, "--declare needs a C++ identifier, not 'a-b'"},
    {{"--declare=constexpr"}, "--declare needs a C++ identifier, not 'constexpr'"},
    {{"--declare="}, "--declare: 1 required TEXT missing"},
    {{"--decode", "--percent"}, "--percent excludes --decode"},
    {{"--decode", "--declare=x"}, "--declare excludes --decode"},
    {{"-o"}, "-o: 1 required TEXT missing"},
};

TEST(QuilletCli, BadUsageExitsWith2AndAShortUsage) {
  for (const UsageRow& row : kUsageRows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    const CliResult result = RunCli({row.arguments, "text"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("quillet-cli: " + row.problem + "\n" + kUsageStart, 0), 0u)
        << result.err;
  }
}

TEST(QuilletCli, HelpGoesToStandardOutputAndExitsWith0) {
  const CliResult result = RunCli({{"--percent", "--help"}, "text"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind(kUsageStart, 0), 0u) << result.out;
  for (const char* option :
       {"--percent", "--html", "--codepage=N", "--line-breaks=any", "--escape-controls",
        "--max-piece=N", "--trigraph-safe", "--ascii", "--declare=NAME", "--decode", "-o FILE",
        "--help", "--version", "1361", "Exit status"}) {
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
  }
}

TEST(QuilletCli, VersionGoesToStandardOutputAndExitsWith0) {
  const CliResult result = RunCli({{"--version"}, "text"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "quillet-cli " QUILLET_VERSION "\n");
}

const std::string kWarning =
    "quillet-cli: warning: the literal holds a control byte (a lone LF or CR, or another) "
    "inside its quotes and will not compile; --escape-controls writes them as escapes, "
    "--line-breaks=any ends a line at a lone LF or CR\n";

struct WarningRow {
  const char* condition;
  std::vector<std::string> arguments;
  std::string input;
  bool warns;
};

const WarningRow kWarningRows[] = {
    {"CR LF only", {}, "a\r\nb\r\n", false},
    {"a tab", {}, "a\tb", false},
    {"Unix line breaks", {}, "a\nb\nc\n", true},
    {"a lone CR", {}, "a\rb", true},
    {"an escape character", {}, "\x1B[1m", true},
    {"line breaks taken as lines", {"--line-breaks=any"}, "a\nb\r", false},
    {"control bytes with any line break", {"--line-breaks=any"}, "a\x01", true},
    {"control bytes escaped", {"--escape-controls"}, "a\n\x01\x7F", false},
    {"a control trail byte", {"--codepage=932"}, "\x95\n", false},
};

TEST(QuilletCli, WarnsOnceWhenTheLiteralHoldsARawControlByte) {
  for (const WarningRow& row : kWarningRows) {
    SCOPED_TRACE(row.condition);
    std::vector<std::string> arguments = row.arguments;
    const CliResult warned = RunCli({arguments, row.input});
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_EQ(warned.err, row.warns ? kWarning : "");
  }
  // The bytes stay those of the dialog.
  const CliResult result = RunCli({{}, "a\nb\n\x01"});
  EXPECT_EQ(result.out, "\"a\nb\n\x01\"");
}

TEST(QuilletCli, AFileThatCannotBeReadIsNamedAndExitsWith1) {
  const std::string missing = ::testing::TempDir() + "quillet-cli-test-no-such-file";
  const std::string folder = ::testing::TempDir();
  const std::pair<std::string, int> rows[] = {{missing, ENOENT}, {folder, EISDIR}};
  for (const auto& [path, error] : rows) {
    SCOPED_TRACE(path);
    const CliResult result = RunCli({{path}, ""});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "quillet-cli: cannot read '" + path + "': " + std::strerror(error) + "\n");
  }
}

// A folder of its own for each test that writes files, removed with what it holds.
class OutputFolder {
 public:
  explicit OutputFolder(const std::string& name)
      : m_path(::testing::TempDir() + "quillet-cli-test-" + std::to_string(getpid()) + "-" + name) {
    mkdir(m_path.c_str(), 0700);
  }
  ~OutputFolder() {
    for (const std::string& file : Files()) {
      std::remove((m_path + "/" + file).c_str());
    }
    rmdir(m_path.c_str());
  }
  [[nodiscard]] std::string Path(const std::string& file) const { return m_path + "/" + file; }
  [[nodiscard]] std::vector<std::string> Files() const {
    std::vector<std::string> files;
    if (DIR* folder = opendir(m_path.c_str())) {
      while (const dirent* entry = readdir(folder)) {
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") {
          files.push_back(entry->d_name);
        }
      }
      closedir(folder);
    }
    return files;
  }

 private:
  std::string m_path;
};

std::string ReadBack(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

TEST(QuilletCli, WritesAnOutputFileAndNothingToStandardOutput) {
  const OutputFolder folder("output");
  const std::string target = folder.Path("literal.h");
  for (const std::string& text : {std::string("first\r\n"), std::string("second")}) {
    const CliResult result = RunCli({{"-o", target}, text});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(ReadBack(target), MakeCppLiteral(text, false, LeadBytes()));
  }
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"literal.h"}) << "a temporary file is left";
  const CliResult dash = RunCli({{"-o", "-"}, "x"});
  EXPECT_EQ(dash.out, R"("x")");
}

struct FailedOutputRow {
  const char* condition;
  std::vector<std::string> arguments;  // "TARGET" stands for the output file
  std::string input;
  std::size_t fileSizeLimit;
  std::string message;  // "TARGET" again; "INPUT" for the missing input
};

const FailedOutputRow kFailedOutputRows[] = {
    {"unreadable input",
     {"-o", "TARGET", "INPUT"},
     "",
     0,
     "quillet-cli: cannot read 'INPUT': No such file or directory\n"},
    {"a malformed literal",
     {"--decode", "-o", "TARGET"},
     "\"good\" \"bad\\q\"",
     0,
     "quillet-cli: <stdin>:1:12: unknown escape sequence: backslash and 'q'\n"},
    {"a disk that fills",
     {"-o", "TARGET"},
     std::string(300000, 'x'),
     100000,
     "quillet-cli: cannot write 'TARGET': File too large\n"},
    {"a disk that fills while decoding",
     {"--decode", "-o", "TARGET"},
     "\"" + std::string(300000, 'x') + "\"",
     100000,
     "quillet-cli: cannot write 'TARGET': File too large\n"},
};

std::string Replaced(std::string text, const std::string& name, const std::string& value) {
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
    text.replace(at, name.size(), value);
    at += value.size();
  }
  return text;
}

TEST(QuilletCli, AFailedConversionLeavesTheOutputFileAsItWas) {
  for (const FailedOutputRow& row : kFailedOutputRows) {
    SCOPED_TRACE(row.condition);
    const OutputFolder folder("failed");
    const std::string target = folder.Path("old.h");
    std::ofstream(target, std::ios::binary) << "old bytes";
    const std::string input = folder.Path("missing.txt");
    std::vector<std::string> arguments;
    for (const std::string& argument : row.arguments) {
      arguments.push_back(Replaced(Replaced(argument, "TARGET", target), "INPUT", input));
    }
    test::CliRun run{arguments, row.input};
    run.fileSizeLimit = row.fileSizeLimit;
    const CliResult result = RunCli(run);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, Replaced(Replaced(row.message, "TARGET", target), "INPUT", input));
    EXPECT_EQ(ReadBack(target), "old bytes");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"old.h"}) << "a temporary file is left";
  }
}

TEST(QuilletCli, AnOutputFileInAMissingFolderIsNamedAndExitsWith1) {
  const std::string target = ::testing::TempDir() + "quillet-cli-test-no-such-folder/out.h";
  const CliResult result = RunCli({{"-o", target}, "text"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "quillet-cli: cannot create '" + target + "': No such file or directory\n");
}

TEST(QuilletCli, AMalformedLiteralIsNamedWithItsLineAndColumn) {
  const std::string file = test::WriteTempFile("malformed.txt", "\"a\"\r\n\"b\r\n");
  const CliResult result = RunCli({{"--decode", file}, ""});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "quillet-cli: " + file + ":2:1: missing terminating \" character\n");
  std::remove(file.c_str());
}

TEST(QuilletCli, AFullDeviceIsAWriteErrorAndExitsWith1) {
  const CliResult result = RunCli({{}, "text", CliOutput::kDeviceFull});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, std::string("quillet-cli: cannot write to standard output: ") +
                            std::strerror(ENOSPC) + "\n");
}

// A short text fails on its one write; a long one while later blocks are still converted,
// which then stop, with the message once.
TEST(QuilletCli, AClosedPipeIsAWriteErrorAndExitsWith1) {
  for (const std::string& text : {std::string("text"), std::string(3 * 1024 * 1024, '"')}) {
    const CliResult result = RunCli({{}, text, CliOutput::kClosedPipe});
    EXPECT_EQ(result.signal, 0) << "ended by a signal, without a word";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, std::string("quillet-cli: cannot write to standard output: ") +
                              std::strerror(EPIPE) + "\n");
  }
}

// Some MiB of text full of what the conversion changes. The program reads 64 KiB at a
// time; each read ends alternately with a lead byte and with the CR of a CR LF.
std::string LargeText() {
  static constexpr std::string_view kPieces[] = {"int main() {\r\n",
                                                 "  printf(\"%d\\n\", x);\r\n",
                                                 "\x95\x5C",
                                                 "\x81\x22",
                                                 "a & b < c > d",
                                                 "\r",
                                                 "\n",
                                                 "\x95",
                                                 "\\\\server\\share",
                                                 "50%"};
  std::string text;
  std::uint32_t state = 1252;
  while (text.size() < 5 * 1024 * 1024 + 123) {
    state = state * 1664525u + 1013904223u;
    text += kPieces[(state >> 8) % std::size(kPieces)];
  }
  constexpr std::size_t kRead = 64 * 1024;
  for (std::size_t at = kRead; at + 1 < text.size(); at += kRead) {
    const bool leadByte = (at / kRead) % 2 == 0;
    text[at - 2] = 'a';  // never a lead byte, so the next byte starts a character
    text[at - 1] = leadByte ? '\x95' : '\r';
    text[at] = leadByte ? '\x5C' : '\n';
  }
  return text;
}

TEST(QuilletCli, StreamsALargeInputToTheBytesOfTheCore) {
  const std::string text = LargeText();
  const std::string file = test::WriteTempFile("large", text);
  const LeadBytes japanese = *LeadBytes::ForDoubleByteCodePage(932);
  const ConversionOptions everything{.doublePercent = true,
                                     .html = true,
                                     .lineBreaks = LineBreaks::kAny,
                                     .escapeControls = true,
                                     .trigraphSafe = true,
                                     .ascii = true,
                                     .maxPiece = 16380};

  const CliResult fromFile = RunCli({{"--codepage", "932", "--percent", "--html", file}, ""});
  EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
  EXPECT_TRUE(fromFile.out == EscapeForHtml(MakeCppLiteral(text, true, japanese), japanese))
      << "the streamed literal differs from the whole text's";

  const CliResult fromStandardInput = RunCli({{}, text});
  EXPECT_EQ(fromStandardInput.exitCode, 0) << fromStandardInput.err;
  EXPECT_TRUE(fromStandardInput.out == MakeCppLiteral(text, false, LeadBytes()))
      << "the streamed literal differs from the whole text's";

  const CliResult withEverything =
      RunCli({{"--codepage=932", "--percent", "--html", "--line-breaks=any", "--escape-controls",
               "--trigraph-safe", "--ascii", "--max-piece=16380", file},
              ""});
  EXPECT_EQ(withEverything.exitCode, 0) << withEverything.err;
  EXPECT_TRUE(withEverything.out == MakeLiteral(text, everything, japanese))
      << "the streamed literal differs from the whole text's";
  std::remove(file.c_str());
}

TEST(QuilletCli, DecodesALargeLiteralBackToItsText) {
  const std::string text = LargeText();
  const LeadBytes japanese = *LeadBytes::ForDoubleByteCodePage(932);
  for (const ConversionOptions& options :
       {ConversionOptions{},
        ConversionOptions{
            .lineBreaks = LineBreaks::kAny, .escapeControls = true, .maxPiece = 100}}) {
    const CliResult result =
        RunCli({{"--decode", "--codepage=932"}, MakeLiteral(text, options, japanese)});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out == text) << "the decoded bytes differ from the text";
  }
}

}  // namespace
}  // namespace quillet
