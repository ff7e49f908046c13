// quillet-cli run as a process: options, where the text comes from and where it goes, exit
// codes and messages, the warning, write errors, --decode, and large inputs streamed to the
// same bytes as the core gives.
#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "CliCases.h"
#include "CliProcess.h"
#include "CommandLine.h"
#include "Messages.h"
#include "internal/RawDelimiter.h"
#include "internal/RawLiteral.h"
#include "quillet/Convert.h"
#include "quillet/CppLiteral.h"
#include "quillet/LeadBytes.h"

namespace quillet {
namespace {

using test::CliOutput;
using test::CliResult;
using test::ConversionRow;
using test::kConversionRows;
using test::kUsageRows;
using test::kUsageStart;
using test::kWarning;
using test::kWarningRows;
using test::LargeText;
using test::OutputFolder;
using test::ReadBack;
using test::UsageRow;
using test::WarningRow;

// Given by the build, which knows where it put the program.
CliResult RunCli(const test::CliRun& run) { return test::RunCli({QUILLET_CLI_PATH}, run); }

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

// Without Windows to ask, the code pages are those of a table.
const std::string kCodePages =
    "(0, a single-byte Windows or DOS code page such as 1252, 1251 or 437, or the double-byte "
    "932, 936, 949, 950 or 1361)";

const UsageRow kCodePageRows[] = {
    {{"--codepage", "1234"}, "--codepage: unknown code page '1234' " + kCodePages},
    {{"--codepage", "65001"}, "--codepage: unknown code page '65001' " + kCodePages},
    {{"--codepage=20932"}, "--codepage: unknown code page '20932' " + kCodePages},
    {{"--codepage=932x"}, "--codepage: unknown code page '932x' " + kCodePages},
    {{"--codepage", "-932"}, "--codepage: unknown code page '-932' " + kCodePages},
    {{"--codepage=4295033788"}, "--codepage: unknown code page '4295033788' " + kCodePages},
};

// What the usage and the help say of the code page taken without --codepage.
const std::string kSingleByteDefault = "Without --codepage every byte is a character of its own.";

TEST(QuilletCli, BadUsageExitsWith2AndAShortUsage) {
  std::vector<UsageRow> rows(std::begin(kUsageRows), std::end(kUsageRows));
  rows.insert(rows.end(), std::begin(kCodePageRows), std::end(kCodePageRows));
  for (const UsageRow& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    const CliResult result = RunCli({row.arguments, "text"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("quillet-cli: " + row.problem + "\n" + kUsageStart, 0), 0u)
        << result.err;
    EXPECT_NE(result.err.find(kSingleByteDefault), std::string::npos) << result.err;
  }
}

// The Windows and DOS code pages of one byte a character, every byte a character of its own:
// a trail byte 0x5C after 0x95 is a backslash to double.
TEST(QuilletCli, TakesTheSingleByteWindowsAndDosCodePagesByNumber) {
  for (const int codePage :
       {437, 720, 737, 775, 850,  852,  855,  857,  858,  860,  861,  862,  863, 864,
        865, 866, 869, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258}) {
    SCOPED_TRACE(codePage);
    const CliResult result = RunCli({{"--codepage=" + std::to_string(codePage)}, "\x95\x5C"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "\"\x95\\\\\"");
  }
}

// With control bytes escaped, a lead byte and a trail that the system's code page has no
// character for are two octal escapes, so that a compiler reading the code page takes them;
// a character of the code page is copied.
TEST(QuilletCli, EscapesAPairTheSystemsCodePageLacksWithControlsEscaped) {
  const struct {
    const char* codePage;
    std::string text;
    std::string literal;
  } rows[] = {
      {"932",
       "a\x85\x5C"
       "b\x95\x5C",
       "\"a\\205\\134b\x95\x5C\""},
      {"949",
       "a\x81\x5C"
       "b\xB0\xA1",
       "\"a\\201\\134b\xB0\xA1\""},
      {"936", "\x81\x7F\x81\x40", "\"\\201\\177\x81\x40\""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.codePage);
    const CliResult result = RunCli(
        {{"--codepage=" + std::string(row.codePage), "--line-breaks=any", "--escape-controls"},
         row.text});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, row.literal);
  }
}

TEST(QuilletCli, HelpGoesToStandardOutputAndExitsWith0) {
  const CliResult result = RunCli({{"--percent", "--help"}, "text"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind(kUsageStart, 0), 0u) << result.out;
  for (const char* option :
       {"--percent", "--html", "--codepage=N", "--line-breaks=any", "--escape-controls",
        "--max-piece=N", "--trigraph-safe", "--ascii", "--raw", "--declare=NAME", "--decode",
        "-o FILE", "--help", "--version", "1361", "437", kSingleByteDefault.c_str(),
        "Exit status"}) {
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
  }
}

TEST(QuilletCli, VersionGoesToStandardOutputAndExitsWith0) {
  const CliResult result = RunCli({{"--version"}, "text"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "quillet-cli " QUILLET_VERSION "\n");
}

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
    {"text that is not UTF-8, with a prefix",
     {"--prefix=u", "-o", "TARGET"},
     "ab\xED\xA0\x80",
     0,
     "quillet-cli: <stdin>: at byte offset 2: a surrogate; --prefix reads the text as UTF-8\n"},
    {"raw text that is not UTF-8, found before anything is written",
     {"--raw", "--prefix=U", "-o", "TARGET"},
     "ab\x80",
     0,
     "quillet-cli: <stdin>: at byte offset 2: a continuation byte where a character must start; "
     "--prefix reads the text as UTF-8\n"},
    {"a character cut by the end, blocks after the start",
     {"--prefix=u8", "-o", "TARGET"},
     std::string(300000, 'x') + "\xF0\x9F\x98",
     0,
     "quillet-cli: <stdin>: at byte offset 300000: a character cut short by the end of the text; "
     "--prefix reads the text as UTF-8\n"},
    {"a code page's lead byte without its trail, blocks after the start",
     {"--codepage=932", "--prefix=u", "-o", "TARGET"},
     std::string(300000, 'x') + "\x81\x0A",
     0,
     "quillet-cli: <stdin>: at byte offset 300000: the bytes 0x81 0x0A are no character of code "
     "page 932\n"},
    {"a character that the code page has none for, while decoding",
     {"--decode", "--codepage=437", "-o", "TARGET"},
     "u8\"ab\\ncd\\u20AC\"",
     0,
     "quillet-cli: <stdin>: the text's line 2, column 3: U+20AC has no character in code page "
     "437\n"},
    {"a disk that fills with the copy of standard input",
     {"--raw", "-o", "TARGET"},
     std::string(300000, 'x'),
     100000,
     "quillet-cli: cannot write the temporary copy of standard input: File too large\n"},
    {"a disk that fills while decoding",
     {"--decode", "-o", "TARGET"},
     '"' + std::string(300000, 'x') + '"',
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

// Every name of up to three characters taken, and the first two of four: the delimiter is
// found in a second pass over the text.
std::string TextOfEveryShortCloser() {
  std::string text;
  for (std::size_t length = 0; length <= RawDelimiterSearch::kExactLength; ++length) {
    std::string name(length, kRawDelimiterDigits[0]);
    do {
      text += ')';
      text += name;
      text += "\"\r\n";
      // The next name of this length, as a number counts up.
      std::size_t digit = length;
      while (digit > 0 && name[digit - 1] == kRawDelimiterDigits.back()) {
        name[--digit] = kRawDelimiterDigits[0];
      }
      if (digit == 0) {
        break;
      }
      name[digit - 1] = kRawDelimiterDigits[kRawDelimiterDigits.find(name[digit - 1]) + 1];
    } while (true);
  }
  return text + ")aaaa\" )aaab\"";
}

TEST(QuilletCli, ReadsARawTextTwiceFromAFileOrStandardInput) {
  const LeadBytes japanese = *LeadBytes::ForDoubleByteCodePage(932);
  const std::string shortClosers = TextOfEveryShortCloser();
  ASSERT_EQ(FindRawDelimiter(shortClosers), "aaac");
  struct Row {
    const char* condition;
    std::string text;
    std::vector<std::string> arguments;
    ConversionOptions options;
    LeadBytes leadBytes;
  };
  const Row rows[] = {
      {"a large text", LargeText(), {"--raw"}, {}, LeadBytes()},
      {"a large text with options",
       LargeText(),
       {"--raw", "--codepage=932", "--percent", "--html", "--max-piece=16380"},
       {.doublePercent = true, .html = true, .maxPiece = 16380},
       japanese},
      {"every short name taken", shortClosers, {"--raw"}, {}, LeadBytes()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.condition);
    const std::string expected = MakeRawLiteral(row.text, row.options, row.leadBytes);
    const std::string file = test::WriteTempFile("raw", row.text);
    std::vector<std::string> withFile = row.arguments;
    withFile.push_back(file);
    const CliResult fromFile = RunCli({withFile, "x"});
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_TRUE(fromFile.out == expected) << "the streamed literal differs from the whole text's";
    const CliResult fromStandardInput = RunCli({row.arguments, row.text});
    EXPECT_EQ(fromStandardInput.exitCode, 0) << fromStandardInput.err;
    EXPECT_TRUE(fromStandardInput.out == expected)
        << "the streamed literal differs from the whole text's";
    std::remove(file.c_str());
  }
}

TEST(QuilletCli, CopiesARawTextFromANamedPipe) {
  const OutputFolder folder("fifo");
  const std::string fifo = folder.Path("text");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  const std::string text = LargeText();
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << text; });
  const CliResult result = RunCli({{"--raw", fifo}, "x"});
  writer.join();
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(result.out == MakeRawLiteral(text, {}, LeadBytes()))
      << "the literal differs from the whole text's";
}

TEST(QuilletCli, CopiesRawStandardInputIntoTheTemporaryFolderAndLeavesNothing) {
  const OutputFolder folder("temporary");
  const CliResult result =
      RunCli({{"--raw"}, "f(x)\"", CliOutput::kCaptured, 0, {"TMPDIR=" + folder.Path("")}});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, R"--(R"a(f(x)")a")--");
  EXPECT_EQ(folder.Files(), std::vector<std::string>{});

  const std::string missing = folder.Path("missing");
  const CliResult failed =
      RunCli({{"--raw"}, "text", CliOutput::kCaptured, 0, {"TMPDIR=" + missing}});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, std::string("quillet-cli: cannot create a temporary file: ") +
                            std::strerror(ENOENT) + "\n");
}

// The conversion is stopped while it waits for more of a named pipe, once its temporary file
// exists; the program ends by the signal, and neither the temporary file nor the output is left.
TEST(QuilletCli, AnInterruptedConversionLeavesNoTemporaryFile) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    const OutputFolder folder("interrupted");
    const std::string fifo = folder.Path("text");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    const std::string output = folder.Path("out.h");
    const char* const arguments[] = {
        QUILLET_CLI_PATH, "--embed", "--declare=kText", "-o", output.c_str(),
        fifo.c_str(),     nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, QUILLET_CLI_PATH, nullptr, nullptr,
                          const_cast<char* const*>(arguments), environ),
              0);
    // Opened once the program opens its end; the program makes its temporary file next.
    const int writing = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(writing, 0) << std::strerror(errno);
    const std::string text = LargeText();
    EXPECT_EQ(write(writing, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    while (folder.Files().size() < 2) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::vector<std::string> during = folder.Files();
    EXPECT_EQ(during.front().rfind("out.h.quillet-", 0), 0u) << during.front();
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(writing);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"text"});
  }
}

// Each line judged as a command line of its own, in one run; only the refused ones are named.
TEST(QuilletCli, ChecksEachCommandLineOfAListByItsLine) {
  const std::string absent = ::testing::TempDir() + "quillet-cli-test-no-such-file";
  const std::string list =
      test::WriteTempFile("check-list",
                          "--embed\t--declare=kFine\n--embed\t--bogus\n\n--declare=class\r\n"
                          "--view\n--codepage=932\t--prefix=u\t--declare=kText\n--declare=kText\t" +
                              absent + "\n");
  const CliResult result = RunCli({{"--check=" + list}, ""});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, list + ":1: C++17\n" + list + ":6: C++17\n");
  EXPECT_EQ(result.err, list + ":2: The following argument was not expected: --bogus\n" + list +
                            ":4: --declare: needs a C++ identifier, not 'class'\n" + list +
                            ":5: --view requires --declare\n" + list + ":7: cannot read '" +
                            absent + "': " + std::strerror(ENOENT) + "\n");

  const std::string fine = test::WriteTempFile("check-fine", "--embed\t--declare=a\n\n");
  const CliResult passed = RunCli({{"--check", fine}, ""});
  EXPECT_EQ(passed.exitCode, 0) << passed.err;
  EXPECT_EQ(passed.err, "");
  EXPECT_EQ(passed.out, fine + ":1: C++17\n");

  const CliResult missing = RunCli({{"--check=" + list + ".none"}, ""});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err,
            "quillet-cli: cannot read '" + list + ".none': " + std::strerror(ENOENT) + "\n");
}

// The standard a declaration needs comes from its element type, whichever way the options
// spell the prefix; a line that declares nothing, or is refused, has none.
TEST(QuilletCli, ChecksTheStandardEachDeclarationNeeds) {
  const std::string list =
      test::WriteTempFile("check-standards",
                          "--declare=kBytes\n"
                          "--prefix=u8\t--declare=kEight\n"
                          "--embed\t--prefix\tu8\t--view\t--declare=kEightView\n"
                          "--prefix\tu\t--declare=kSixteen\n"
                          "--prefix=L\t--view\t--declare=kWide\n"
                          "--prefix=u8\n"
                          "--decode\n"
                          "--prefix=u8\t--declare=char8_t\n"
                          "--embed\t--codepage=932\t--prefix=U\t--declare=kThirtyTwo\n");
  const CliResult result = RunCli({{"--check=" + list}, ""});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.out, list + ":1: C++17\n" + list + ":2: C++20\n" + list + ":3: C++20\n" + list +
                            ":4: C++17\n" + list + ":5: C++17\n" + list + ":9: C++17\n");
  EXPECT_EQ(result.err, list + ":8: --declare: needs a C++ identifier, not 'char8_t'\n");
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

// The lengths of the pieces of a bare literal, one a line: each line's bytes between its quotes.
std::vector<std::size_t> LinePieceLengths(const std::string& literal) {
  std::vector<std::size_t> lengths;
  for (std::size_t start = 0; start < literal.size();) {
    const std::size_t end = std::min(literal.find("\r\n", start), literal.size());
    lengths.push_back(end - start - 2);
    start = end + 2;
  }
  return lengths;
}

CodeOptions Options(CompilerTarget target, std::string declareName = {},
                    LiteralPrefix prefix = LiteralPrefix::kNone, bool view = false,
                    std::size_t maxPiece = 0) {
  CodeOptions options;
  options.target = target;
  options.declareName = std::move(declareName);
  options.conversion.prefix = prefix;
  options.view = view;
  options.conversion.maxPiece = maxPiece;
  return options;
}

// Each target at its limits and just over them, read from standard input (and so through a
// temporary copy, since the text is read twice) and from a file: the form it takes, its pieces,
// what it says, and the same from ConvertText, which other front ends call.
TEST(QuilletCli, KeepsEachTargetsLimitsAndSaysWhenATextIsOver) {
  const std::string letters = std::string(16381, 'a');
  // 210,000 UTF-16 units in 360,000 bytes, more than the blocks the program reads at a time.
  std::string manyBlocks;
  for (int line = 0; line < 30000; ++line) {
    manyBlocks += "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\n";  // 1 + 1 + 1 + 2 + 2 units
  }
  // The options as every front end's reader takes them from a command line.
  const auto read = [](std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "quillet-cli");
    return cli::ParseCommandLine(static_cast<int>(arguments.size()), arguments.data()).code;
  };
  const std::string over =
      "--target=msvc2019: the literal would take 65,536 bytes with its "
      "terminator, over the 65,535 its compiler takes";
  struct Row {
    const char* condition;
    std::vector<std::string> arguments;
    CodeOptions options;
    std::string text;
    int exitCode;
    bool array;
    std::vector<std::size_t> pieces;  // of a bare literal
    std::string message;
  };
  const Row rows[] = {
      {"msvc: a piece of 16,380 bytes",
       {"--target=msvc"},
       Options(CompilerTarget::kMsvc),
       letters.substr(1),
       0,
       false,
       {16380},
       ""},
      {"msvc: one byte more, two pieces",
       {"--target=msvc"},
       Options(CompilerTarget::kMsvc),
       letters,
       0,
       false,
       {16380, 1},
       ""},
      {"msvc: --max-piece sets the limit",
       {"--target=msvc", "--max-piece=10000"},
       Options(CompilerTarget::kMsvc, "", LiteralPrefix::kNone, false, 10000),
       letters,
       0,
       false,
       {10000, 6381},
       ""},
      {"embed: msvc's piece limit",
       {"--embed"},
       read({"--embed"}),
       letters,
       0,
       false,
       {16380, 1},
       ""},
      {"embed: a target given is kept",
       {"--embed", "--target=gnu"},
       read({"--embed", "--target=gnu"}),
       std::string(70000, 'a'),
       0,
       false,
       {70000},
       ""},
      {"gnu: no limit",
       {"--target=gnu"},
       Options(CompilerTarget::kGnu),
       std::string(70000, 'a'),
       0,
       false,
       {70000},
       ""},
      {"msvc2019: 65,535 bytes with the terminator",
       {"--target=msvc2019"},
       Options(CompilerTarget::kMsvc2019),
       std::string(65534, 'a'),
       0,
       false,
       {16380, 16380, 16380, 16380, 14},
       ""},
      {"msvc2019: one more, and no --declare",
       {"--target=msvc2019"},
       Options(CompilerTarget::kMsvc2019),
       std::string(65535, 'a'),
       2,
       false,
       {},
       over + "; --declare=NAME writes it as an array"},
      {"msvc2019: one more, declared as an array",
       {"--target=msvc2019", "--declare=k"},
       Options(CompilerTarget::kMsvc2019, "k"),
       std::string(65535, 'a'),
       0,
       true,
       {},
       "warning: " + over + ": k is written as an array, which compiles more slowly"},
      {"portable: u counts two bytes a unit",
       {"--target=portable", "--prefix=u", "--declare=k", "--view"},
       Options(CompilerTarget::kPortable, "k", LiteralPrefix::kUtf16, true),
       std::string(32766, 'a') + "\xF0\x9F\x98\x80",
       0,
       true,
       {},
       "warning: --target=portable: the literal would take 65,538 bytes with its terminator, "
       "over the 65,535 its compiler takes: k is written as an array, which compiles more "
       "slowly"},
      {"portable: no one L array for every compiler",
       {"--target=portable", "--prefix=L", "--declare=k"},
       Options(CompilerTarget::kPortable, "k", LiteralPrefix::kWide),
       std::string(32767, 'a'),
       2,
       false,
       {},
       "--target=portable: the literal would take 65,536 bytes with its terminator, over the "
       "65,535 its compiler takes, and no one array holds an L text for every compiler (wchar_t "
       "is 16 bits on Windows, 32 elsewhere); --prefix=u or U, or --target=msvc2019, writes it "
       "as an array"},
      {"portable: a u text of many blocks, as an array",
       {"--target=portable", "--prefix=u", "--declare=k"},
       Options(CompilerTarget::kPortable, "k", LiteralPrefix::kUtf16),
       manyBlocks,
       0,
       true,
       {},
       "warning: --target=portable: the literal would take 420,002 bytes with its terminator, "
       "over the 65,535 its compiler takes: k is written as an array, which compiles more "
       "slowly"},
      {"msvc2019: an L array of UTF-16",
       {"--target=msvc2019", "--prefix=L", "--declare=k"},
       Options(CompilerTarget::kMsvc2019, "k", LiteralPrefix::kWide),
       std::string(32767, 'a'),
       0,
       true,
       {},
       "warning: --target=msvc2019: the literal would take 65,536 bytes with its terminator, "
       "over the 65,535 its compiler takes: k is written as an array, which compiles more "
       "slowly"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.condition);
    const std::string file = test::WriteTempFile("target", row.text);
    std::vector<std::string> withFile = row.arguments;
    withFile.push_back(file);
    for (const CliResult& result : {RunCli({row.arguments, row.text}), RunCli({withFile, "x"})}) {
      EXPECT_EQ(result.exitCode, row.exitCode);
      EXPECT_EQ(result.err, row.message.empty() ? "" : "quillet-cli: " + row.message + "\n");
      if (row.exitCode != 0) {
        EXPECT_EQ(result.out, "");
        continue;
      }
      EXPECT_EQ(result.out.find("= {\r\n") != std::string::npos, row.array);
      if (!row.pieces.empty()) {
        EXPECT_EQ(LinePieceLengths(result.out), row.pieces);
      }
      const CliResult back = RunCli({{"--decode"}, result.out});
      EXPECT_EQ(back.exitCode, 0) << back.err;
      EXPECT_TRUE(back.out == row.text) << "the decoded bytes differ from the text";
      std::string code;
      const cli::Said said =
          cli::SaidOf(ConvertText(row.text, LeadBytes(), row.options, code), row.options, "", "");
      EXPECT_EQ(said.status, row.exitCode);
      EXPECT_EQ(said.message, row.message);
      EXPECT_TRUE(row.exitCode != 0 || code == result.out)
          << "ConvertText differs from quillet-cli";
    }
    std::remove(file.c_str());
  }
}

// A file read more than once must read the same each time: what the first pass learnt (the raw
// delimiter, the literal's length) holds only for that text. The kernel's count of what a
// process has read changes with every read of it.
TEST(QuilletCli, AFileThatChangesBetweenItsReadsFailsAndWritesNothing) {
  const std::string changing = "/proc/self/io";
  if (access(changing.c_str(), R_OK) != 0) {
    GTEST_SKIP() << changing << " is not there to be read";
  }
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--raw"}, {"--target=portable", "--declare=k"}}) {
    const OutputFolder folder("changed");
    const std::string target = folder.Path("old.h");
    std::ofstream(target, std::ios::binary) << "old bytes";
    std::vector<std::string> withFiles = arguments;
    withFiles.insert(withFiles.end(), {"-o", target, changing});
    const CliResult result = RunCli({withFiles, ""});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "quillet-cli: '" + changing +
                              "' changed while it was read; it is read more than once with these "
                              "options, and must stay as it is until the literal is written\n");
    EXPECT_EQ(ReadBack(target), "old bytes");
    EXPECT_EQ(folder.Files(), std::vector<std::string>{"old.h"}) << "a temporary file is left";
  }
}

// A byte sequence that is no character of the code page stops the run at its offset, a block
// of the text or more after its start too, in the way iconv reads the code page.
TEST(QuilletCli, TextThatIsNoCodePagesStopsAtItsByteOffset) {
  struct Row {
    const char* condition;
    std::string codePage;
    std::string text;
    std::string problem;
  };
  const std::string block(128 * 1024 - 1, 'x');
  const Row rows[] = {
      {"a lead byte before a byte that is no trail", "932", "ab\x81\x0A",
       "at byte offset 2: the bytes 0x81 0x0A are"},
      {"a pair that the code page leaves unassigned", "932", "\x82\xA0\x85\x40",
       "at byte offset 2: the bytes 0x85 0x40 are"},
      {"a lead byte at the end", "932", "abc\x95", "at byte offset 3: the byte 0x95 is"},
      {"a single byte that is no character", "932", "a\xA0", "at byte offset 1: the byte 0xA0 is"},
      {"a lead byte cut from its trail by a block's end", "936", block + "\x81\x7F",
       "at byte offset 131071: the bytes 0x81 0x7F are"},
      {"a byte that no lead byte of the code page is", "936", "\xB0\xA1\xFF",
       "at byte offset 2: the byte 0xFF is"},
      {"Korean with a space for a trail", "949", "\xB0\xA1\x81\x20",
       "at byte offset 2: the bytes 0x81 0x20 are"},
      {"Big5 with a digit for a trail", "950", "\xA4\x40\xA1\x30",
       "at byte offset 2: the bytes 0xA1 0x30 are"},
      {"Johab unassigned", "1361", "\x88\x61\x84\x41", "at byte offset 2: the bytes 0x84 0x41 are"},
      {"a byte that a single-byte code page leaves unassigned", "1252", "caf\xE9\x81",
       "at byte offset 4: the byte 0x81 is"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.condition);
    for (const char* form : {"--prefix=U", "--raw"}) {
      std::vector<std::string> arguments = {"--codepage=" + row.codePage, "--prefix=U"};
      if (form == std::string("--raw")) {
        arguments.push_back(form);
      }
      const CliResult result = RunCli({arguments, row.text});
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_EQ(result.err, "quillet-cli: <stdin>: " + row.problem + " no character of code page " +
                                row.codePage + "\n")
          << ::testing::PrintToString(arguments);
    }
  }
}

// The code page's text as the code units of its characters, and back to its bytes through
// --decode in every form: vim's tutor in the translations kept in code pages, a text the test
// makes for Johab. A character with two codes comes back as the one the system writes.
TEST(QuilletCli, DecodesAUnicodeLiteralOfACodePagesTextBackToItsBytes) {
  EXPECT_EQ(RunCli({{"--codepage=932", "--prefix=u"}, "\x93\xFA\x96\x7B\x83\x5C\\"}).out,
            "u\"\\u65E5\\u672C\\u30BD\\\\\"");
  // glibc reads Johab's 0x5C as the won sign; below 0x80 every code page is ASCII.
  EXPECT_EQ(RunCli({{"--codepage=1361", "--prefix=u"}, "a\\b"}).out, "u\"a\\\\b\"");
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& [file, codePage] :
       {std::pair{"tutor.ja.sjis", "932"}, std::pair{"tutor.zh.euc", "936"},
        std::pair{"tutor.ko.euc", "949"}, std::pair{"tutor.zh.big5", "950"},
        std::pair{"tutor.cs.cp1250", "1250"}, std::pair{"tutor.ru.cp1251", "1251"},
        std::pair{"tutor.el.cp737", "737"}}) {
    std::string text = ReadBack(std::string(QUILLET_VIM_TUTOR) + "/" + file);
    ASSERT_GT(text.size(), 10000u) << file;
    if (codePage == std::string("950")) {
      // The Big5 tutor has 31 characters of Hong Kong's extension, leads 0x81 to 0xA0, where
      // Windows has its user-defined characters and iconv nothing, the first at 1309.
      const CliResult refused = RunCli({{"--codepage=950", "--prefix=u8"}, text});
      EXPECT_EQ(refused.err,
                "quillet-cli: <stdin>: at byte offset 1309: the bytes 0x8F 0xFE are no character "
                "of code page 950\n");
      std::string big5;
      for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x81 && byte <= 0xA0) {
          ++at;
        } else {
          big5 += text.substr(at, byte > 0xA0 ? 2 : 1);
          at += byte > 0xA0 ? 1 : 0;
        }
      }
      text = big5;
    }
    texts.emplace_back(codePage, text);
  }
  // Hangul, its letters, symbols and hanja, in every lead byte range.
  std::string johab;
  for (const char* character :
       {"\x84\x44", "\x8B\xA8", "\x8F\xB4", "\x94\x61", "\x98\x6C", "\x9C\x78",
        "\xA0\x86", "\xA4\x91", "\xA8\x9D", "\xAC\xAB", "\xB0\xB7", "\xB4\xC5",
        "\xB8\xD0", "\xBC\xDC", "\xC0\xEA", "\xC4\xF6", "\xC9\x44", "\xCD\x4F",
        "\xD1\x5B", "\xDA\x3C", "\xDD\xEB", "\xE2\x70", "\xE5\xA6", "\xE8\xCA",
        "\xEB\xEE", "\xEF\x44", "\xF2\x68", "\xF5\x9E", "\xF8\xC2"}) {
    johab += std::string(character) + " ";
  }
  texts.emplace_back("1361", johab + "\r\n\"\\%");
  const std::vector<std::string> forms[] = {
      {"--prefix=u8"},
      {"--prefix=u", "--declare=kText", "--target=msvc2019"},
      {"--prefix=U", "--line-breaks=any", "--max-piece=40"},
      {"--prefix=L", "--declare=kText", "--view"},
      {"--prefix=u8", "--ascii", "--embed"},
  };
  for (const auto& [codePage, text] : texts) {
    for (const std::vector<std::string>& form : forms) {
      std::vector<std::string> arguments = form;
      arguments.push_back("--codepage=" + codePage);
      SCOPED_TRACE(::testing::PrintToString(arguments));
      const CliResult literal = RunCli({arguments, text});
      ASSERT_EQ(literal.exitCode, 0) << literal.err;
      const CliResult back = RunCli({{"--decode", "--codepage=" + codePage}, literal.out});
      EXPECT_EQ(back.exitCode, 0) << back.err;
      EXPECT_TRUE(back.out == text) << "the text did not come back";
    }
  }
  const CliResult twoCodes =
      RunCli({{"--decode", "--codepage=932"},
              RunCli({{"--codepage=932", "--prefix=u8"}, "\xED\x40\x87\x90"}).out});
  EXPECT_EQ(twoCodes.out, "\xFA\x5C\x81\xE0");
}

// Without a prefix the decoded bytes are already the code page's, and go out as they are.
TEST(QuilletCli, DecodesAnOrdinaryLiteralToItsBytesWhateverTheCodePage) {
  const CliResult result = RunCli({{"--decode", "--codepage=932"}, "\"\x95\\\xE9\""});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "\x95\\\xE9");
}

TEST(QuilletCli, RefusesACodePageWithoutCharactersForAUnicodeLiteral) {
  const std::pair<std::string, std::string> rows[] = {
      {"0",
       "code page 0 names no characters here; --codepage must name the text's code page, "
       "such as 1252 or 932"},
      {"720", "this system's iconv has no code page 720"},
  };
  for (const auto& [codePage, problem] : rows) {
    const CliResult result = RunCli({{"--prefix=u", "--codepage=" + codePage}, "text"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind("quillet-cli: " + problem + "\n" + kUsageStart, 0), 0u)
        << result.err;
  }
}

// Every form the converter writes goes back to its text through --decode: from raw pieces with
// each CR LF as LF, from u, U and L as the UTF-8 it was.
TEST(QuilletCli, DecodesEveryFormItWritesBackToItsText) {
  const std::string text =
      "say \"hi\")\" at 100% in C:\\dir \xC3\xA9\xF0\x9F\x98\x80\r\nnext\tline\n";
  std::string lineFeeds = text;
  lineFeeds.erase(lineFeeds.find("\r\n"), 1);
  const std::vector<std::string> forms[] = {
      {},
      {"--line-breaks=any", "--escape-controls", "--ascii", "--max-piece=12"},
      {"--raw"},
      {"--raw", "--ascii", "--max-piece=12"},
      {"--prefix=u8"},
      {"--prefix=u", "--line-breaks=any", "--escape-controls"},
      {"--prefix=U", "--max-piece=10"},
      {"--prefix=L", "--raw"},
      {"--prefix=u8", "--ascii", "--raw"},
      {"--embed"},
      {"--embed", "--view"},
      {"--embed", "--prefix=L"},
      {"--embed", "--prefix=u", "--view", "--target=msvc2019"},
      {"--embed", "--align=32"},
      {"--embed", "--prefix=U", "--target=msvc2019", "--align=16"},
  };
  for (const std::vector<std::string>& form : forms) {
    const bool declares = std::any_of(form.begin(), form.end(), [](const std::string& option) {
      return option == "--view" || option.rfind("--align=", 0) == 0;
    });
    for (const bool declared : {false, true}) {
      if (declares && !declared) {
        continue;  // a view and an alignment are a declaration's
      }
      std::vector<std::string> arguments = form;
      if (declared) {
        arguments.push_back("--declare=kText");
      }
      SCOPED_TRACE(::testing::PrintToString(arguments));
      const CliResult literal = RunCli({arguments, text});
      ASSERT_EQ(literal.exitCode, 0) << literal.err;
      const CliResult back = RunCli({{"--decode"}, literal.out});
      EXPECT_EQ(back.exitCode, 0) << back.err;
      const bool raw = std::find(form.begin(), form.end(), "--raw") != form.end();
      EXPECT_EQ(back.out, raw ? lineFeeds : text) << literal.out;
    }
  }
}

}  // namespace
}  // namespace quillet

namespace quillet {
namespace {

// Whether every line of `code` ends with CR LF.
bool EndsEveryLineWithCrLf(const std::string& code) {
  for (std::size_t at = code.find('\n'); at != std::string::npos; at = code.find('\n', at + 1)) {
    if (at == 0 || code[at - 1] != '\r') {
      return false;
    }
  }
  return code.ends_with("\r\n");
}

TEST(QuilletCli, AHeaderNamesItsFileWithoutItsFolder) {
  const OutputFolder folder("header");
  const std::string path = folder.Path("notes.txt");
  std::ofstream(path, std::ios::binary) << "notes";
  const CliResult result = RunCli({{"--declare=kNotes", "--header", path}, ""});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out.rfind("// notes.txt, declared by quillet-cli: do not edit.\r\n", 0), 0u)
      << result.out;
  // A line break in the name would end its comment, and the rest would be read as code.
  const std::string broken = folder.Path("two\nlines\r.txt");
  std::ofstream(broken, std::ios::binary) << "two";
  const CliResult named = RunCli({{"--declare=kTwo", "--header", broken}, ""});
  ASSERT_EQ(named.exitCode, 0) << named.err;
  EXPECT_EQ(named.out.rfind("// two?lines?.txt, declared by quillet-cli: do not edit.\r\n", 0), 0u)
      << named.out;
  EXPECT_EQ(RunCli({{"--decode"}, named.out}).out, "two");
}

// A text too long for the compiler's literals is declared as an array inside the header, and
// every header reads back as its text.
TEST(QuilletCli, DecodesEveryHeaderItWritesBackToItsText) {
  const std::string text = "say \"hi\" \xC3\xA9\xF0\x9F\x98\x80\r\nnext\tline\n";
  std::string longText;
  while (longText.size() <= 70000) {
    longText += text;
  }
  struct Row {
    std::vector<std::string> options;
    const std::string& text;
  };
  const Row rows[] = {
      {{}, text},
      {{"--view"}, text},
      {{"--prefix=u"}, text},
      {{"--prefix=L", "--view"}, text},
      {{"--align=32"}, text},
      {{"--target=msvc2019"}, longText},
      {{"--target=msvc2019", "--prefix=U", "--align=16"}, longText},
      {{"--target=msvc2019", "--view"}, longText},
  };
  const std::vector<std::string> namespaces[] = {
      {},
      {"--namespace=app"},
      {"--namespace=a::b::c", "--inline-namespace=own"},
      {"--inline-namespace=own"},
  };
  for (const Row& row : rows) {
    for (const std::vector<std::string>& names : namespaces) {
      std::vector<std::string> arguments = {"--embed", "--declare=kText", "--header"};
      arguments.insert(arguments.end(), row.options.begin(), row.options.end());
      arguments.insert(arguments.end(), names.begin(), names.end());
      SCOPED_TRACE(::testing::PrintToString(arguments));
      const CliResult header = RunCli({arguments, row.text});
      ASSERT_EQ(header.exitCode, 0) << header.err;
      EXPECT_TRUE(EndsEveryLineWithCrLf(header.out));
      const bool long_ = &row.text == &longText;
      EXPECT_EQ(header.out.find("[] = {\r\n") != std::string::npos, long_)
          << "an array exactly when the literal is too long";
      const CliResult back = RunCli({{"--decode"}, header.out});
      EXPECT_EQ(back.exitCode, 0) << back.err;
      EXPECT_TRUE(back.out == row.text) << back.out.size() << " bytes read back";
    }
  }
}

TEST(QuilletCli, AHeaderThatDoesNotCloseItsNamespacesIsRefused) {
  const CliResult header =
      RunCli({{"--declare=k", "--header", "--namespace=a::b", "--inline-namespace=own"}, "hi"});
  ASSERT_EQ(header.exitCode, 0) << header.err;
  const std::string cut = header.out.substr(0, header.out.rfind('}'));
  const CliResult back = RunCli({{"--decode"}, cut});
  EXPECT_EQ(back.exitCode, 1);
  EXPECT_EQ(back.err, "quillet-cli: <stdin>:11:1: expected '}', found the end of the input\n");
  const CliResult colon = RunCli({{"--decode"}, "#pragma once\nnamespace a:b {\n\"x\""});
  EXPECT_EQ(colon.err, "quillet-cli: <stdin>:2:13: expected ':', found 'b'\n");
}

TEST(QuilletCli, WritesTheTableOfAListSortedByPath) {
  const CliResult table =
      RunCli({{"--embed", "--table=kAssets", "--namespace=web::site", "--inline-namespace=own"},
              "js/app.js\tjs_app_js\r\nindex.html\tindex_html\n"
              "caf\xC3\xA9 \"1\".txt\tcafe_txt\n"});
  ASSERT_EQ(table.exitCode, 0) << table.err;
  EXPECT_EQ(table.out,
            "// The table kAssets, written by quillet-cli: do not edit.\r\n#pragma once\r\n\r\n"
            "#include \"quillet/embedded/Table.h\"\r\n#include \"cafe_txt.h\"\r\n"
            "#include \"index_html.h\"\r\n#include \"js_app_js.h\"\r\n\r\n"
            "namespace web::site {\r\ninline namespace own {\r\n\r\n"
            "inline constexpr quillet::embedded::Table<decltype(quillet::embedded::TextOf("
            "cafe_txt)), 3> kAssets{{\r\n"
            "    {\"caf\\303\\251 \\\"1\\\".txt\", quillet::embedded::TextOf(cafe_txt)},\r\n"
            "    {\"index.html\", quillet::embedded::TextOf(index_html)},\r\n"
            "    {\"js/app.js\", quillet::embedded::TextOf(js_app_js)},\r\n"
            "}};\r\n\r\n}  // namespace own\r\n}  // namespace web::site\r\n");
  // Its text is that of its files' headers.
  const CliResult back = RunCli({{"--decode"}, table.out});
  EXPECT_EQ(back.exitCode, 1);
  EXPECT_EQ(back.out, "");
  EXPECT_EQ(back.err,
            "quillet-cli: <stdin>:4:1: this is the table header of a list of files, which holds "
            "their paths, not text of its own: decode the header of one of its files\n");
}

TEST(QuilletCli, ATableOfABadListIsRefusedByItsLine) {
  const struct {
    std::string list;
    std::string problem;
  } rows[] = {
      {"", "<stdin>: lists no file"},
      {"\r\n\n", "<stdin>: lists no file"},
      {"a.txt\ta_txt\nb.txt\n", "<stdin>:2: needs a path, a tab and a C++ name"},
      {"\ta_txt\n", "<stdin>:1: needs a path, a tab and a C++ name"},
      {"a.txt\t9a\n", "<stdin>:1: the name needs a C++ identifier, not '9a'"},
      {"a.txt\t_A\n", "<stdin>:1: the name '_A' is reserved for the implementation"},
      {"a.txt\ta\nb.txt\tb\na.txt\tc\n", "<stdin>: lists the path a.txt twice"},
      {"a.txt\tx\nb.txt\tx\n", "<stdin>: names both a.txt and b.txt as x"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.list);
    const CliResult result = RunCli({{"--table=t"}, row.list});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quillet-cli: " + row.problem + "\n");
  }
}

}  // namespace
}  // namespace quillet
