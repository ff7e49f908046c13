// The Windows quillet-cli.exe run under Wine as a process: against the native quillet-cli on
// the cases of CliCases.h, and in what only Windows does: pipes and the console, the system's
// code pages and their characters, paths that begin with a slash, and names outside the ANSI
// code page.
//
// windows_cli_tests [GoogleTest's options] BITS CLI PREFIX: BITS 64 or 32, the Wine loader
// for CLI; CLI the Windows program's Linux path; PREFIX the Wine prefix folder to use (made
// on the first run).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "CliCases.h"
#include "CliProcess.h"
#include "IconvCharacters.h"
#include "internal/RawLiteral.h"
#include "quillet/CppLiteral.h"
#include "quillet/LeadBytes.h"

namespace quillet {
namespace {

using test::CliOutput;
using test::CliResult;
using test::CliRun;
using test::OutputFolder;
using test::ReadBack;

struct WindowsCli {
  std::string bits;
  std::string program;
  std::string prefix;
};

WindowsCli g_windows;

// Wine takes the ANSI code page from the locale of its process: C.UTF-8 gives 1252 and names
// in UTF-8. ja_JP.UTF-8 gives 932, but where that locale is not installed, names given on the
// command line are not read as UTF-8: the tests in it use ASCII names only.
const std::vector<std::string> kWestern = {"LC_ALL=C.UTF-8", "LANG=C.UTF-8"};
const std::vector<std::string> kJapanese = {"LC_ALL=ja_JP.UTF-8", "LANG=ja_JP.UTF-8"};

std::string WithLineFeeds(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }
  return text;
}

// Standard error is a text stream on Windows: its lines end in CR LF, compared here as LF.
CliResult RunWindows(CliRun run, const std::vector<std::string>& locale = kWestern) {
  run.environment.insert(run.environment.end(), locale.begin(), locale.end());
  CliResult result =
      test::RunCli({QUILLET_WINE_RUN, g_windows.bits, g_windows.prefix, g_windows.program}, run);
  result.err = WithLineFeeds(result.err);
  return result;
}

CliResult RunNative(const CliRun& run) { return test::RunCli({QUILLET_CLI_PATH}, run); }

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

// What the usage and the help say of the code page taken without --codepage.
const std::string kSystemDefault = "Without --codepage the text is in the system's ANSI code page.";

TEST(WindowsCli, GivesTheNativeBytesForEveryCase) {
  for (const test::ConversionRow& row : test::kConversionRows) {
    SCOPED_TRACE(row.condition);
    const CliResult windows = RunWindows({row.arguments, row.input});
    const CliResult native = RunNative({row.arguments, row.input});
    EXPECT_EQ(windows.exitCode, native.exitCode);
    EXPECT_EQ(windows.exitCode, 0) << windows.err;
    EXPECT_EQ(windows.out, native.out);
    EXPECT_EQ(windows.out, row.literal);
    EXPECT_EQ(windows.err, native.err);
  }
}

TEST(WindowsCli, WarnsAsTheNativeCli) {
  for (const test::WarningRow& row : test::kWarningRows) {
    SCOPED_TRACE(row.condition);
    const CliResult windows = RunWindows({row.arguments, row.input});
    const CliResult native = RunNative({row.arguments, row.input});
    EXPECT_EQ(windows.exitCode, 0);
    EXPECT_EQ(windows.out, native.out);
    EXPECT_EQ(windows.err, native.err);
    EXPECT_EQ(windows.err, row.warns ? test::kWarning : "");
  }
}

TEST(WindowsCli, RefusesWrongUsageAsTheNativeCli) {
  for (const test::UsageRow& row : test::kUsageRows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    const CliResult windows = RunWindows({row.arguments, "text"});
    const CliResult native = RunNative({row.arguments, "text"});
    EXPECT_EQ(windows.exitCode, native.exitCode);
    EXPECT_EQ(windows.exitCode, 2);
    EXPECT_EQ(windows.out, "");
    EXPECT_EQ(FirstLine(windows.err), FirstLine(native.err));
    EXPECT_EQ(windows.err.rfind("quillet-cli: " + row.problem + "\n" + test::kUsageStart, 0), 0u)
        << windows.err;
    EXPECT_NE(windows.err.find(kSystemDefault), std::string::npos) << windows.err;
  }
}

TEST(WindowsCli, HelpSaysTheSystemsCodePageIsTheDefault) {
  const CliResult windows = RunWindows({{"--help"}, ""});
  EXPECT_EQ(windows.exitCode, 0);
  EXPECT_EQ(windows.out.rfind(test::kUsageStart, 0), 0u) << windows.out;
  EXPECT_NE(windows.out.find(kSystemDefault), std::string::npos) << windows.out;
  // The help's lines are wrapped: its words are looked for as one line.
  std::string words;
  for (const char c : windows.out) {
    if (c != ' ' && c != '\n') {
      words += c;
    } else if (!words.empty() && words.back() != ' ') {
      words += ' ';
    }
  }
  EXPECT_NE(words.find("0, the default, is the system's ANSI code page"), std::string::npos)
      << windows.out;
}

// Each case twice, into a folder of its own per program: "IN" is the input file, "OUT" the
// output file, which holds old bytes before.
struct FileRow {
  const char* condition;
  std::vector<std::string> arguments;
  std::string file;   // the bytes of IN
  std::string input;  // standard input
};

const FileRow kFileRows[] = {
    {"a file", {"--percent", "--html", "IN"}, "100% <ok>\r\n", "x"},
    {"a file before the options", {"IN", "--html", "--percent"}, "100% <ok>", "x"},
    {"standard input as -", {"--percent", "-"}, "x", "100%\r\n"},
    {"into an output file", {"-o", "OUT", "IN"}, "say \"hi\"\r\n", "x"},
    {"standard input into an output file", {"--ascii", "-o", "OUT"}, "x", "\xE9\r\n"},
    {"decoded into an output file",
     {"--decode", "--codepage=932", "-o", "OUT", "IN"},
     "\"\x95\x5C\" \"\\x41\"",
     "x"},
    {"an output file named -", {"-o", "-", "IN"}, "in", "x"},
};

std::vector<std::string> Substituted(const std::vector<std::string>& arguments,
                                     const OutputFolder& folder) {
  std::vector<std::string> substituted;
  for (const std::string& argument : arguments) {
    substituted.push_back(argument == "IN"    ? folder.Path("in.txt")
                          : argument == "OUT" ? folder.Path("out.h")
                                              : argument);
  }
  return substituted;
}

TEST(WindowsCli, ReadsAndWritesFilesAsTheNativeCli) {
  for (const FileRow& row : kFileRows) {
    SCOPED_TRACE(row.condition);
    const OutputFolder windowsFolder("windows-files");
    const OutputFolder nativeFolder("native-files");
    CliResult results[2];
    for (int i = 0; i < 2; ++i) {
      const OutputFolder& folder = i == 0 ? windowsFolder : nativeFolder;
      std::ofstream(folder.Path("in.txt"), std::ios::binary) << row.file;
      std::ofstream(folder.Path("out.h"), std::ios::binary) << "old bytes";
      const CliRun run{Substituted(row.arguments, folder), row.input};
      results[i] = i == 0 ? RunWindows(run) : RunNative(run);
    }
    EXPECT_EQ(results[0].exitCode, 0) << results[0].err;
    EXPECT_EQ(results[0].exitCode, results[1].exitCode);
    EXPECT_EQ(results[0].out, results[1].out);
    EXPECT_EQ(results[0].err, results[1].err);
    EXPECT_EQ(ReadBack(windowsFolder.Path("out.h")), ReadBack(nativeFolder.Path("out.h")));
    EXPECT_EQ(windowsFolder.Files(), (std::vector<std::string>{"in.txt", "out.h"}))
        << "a temporary file is left";
  }
}

// "MISSING" is a file that does not exist, "FOLDER" a folder, "NOWHERE" a folder that does
// not exist; the output file must keep its old bytes.
struct FailureRow {
  const char* condition;
  std::vector<std::string> arguments;
  std::string input;
};

const FailureRow kFailureRows[] = {
    {"a missing input", {"MISSING"}, ""},
    {"a missing input with an output file", {"-o", "OUT", "MISSING"}, ""},
    {"a folder as input", {"FOLDER"}, ""},
    {"an output file in a missing folder", {"-o", "NOWHERE"}, "text"},
    {"a malformed literal", {"--decode", "-o", "OUT"}, "\"good\" \"bad\\q\""},
    {"text that is not UTF-8, with a prefix", {"--prefix=U", "-o", "OUT"}, "ab\x80"},
};

TEST(WindowsCli, FailsAsTheNativeCliAndLeavesTheOutputFile) {
  for (const FailureRow& row : kFailureRows) {
    SCOPED_TRACE(row.condition);
    CliResult results[2];
    for (int i = 0; i < 2; ++i) {
      const OutputFolder folder(i == 0 ? "windows-failure" : "native-failure");
      mkdir(folder.Path("folder").c_str(), 0700);
      std::ofstream(folder.Path("out.h"), std::ios::binary) << "old bytes";
      std::vector<std::string> arguments;
      for (const std::string& argument : row.arguments) {
        arguments.push_back(argument == "MISSING"   ? folder.Path("missing.txt")
                            : argument == "OUT"     ? folder.Path("out.h")
                            : argument == "FOLDER"  ? folder.Path("folder")
                            : argument == "NOWHERE" ? folder.Path("nowhere/out.h")
                                                    : argument);
      }
      results[i] = i == 0 ? RunWindows({arguments, row.input}) : RunNative({arguments, row.input});
      EXPECT_EQ(ReadBack(folder.Path("out.h")), "old bytes");
      EXPECT_EQ(folder.Files(), (std::vector<std::string>{"folder", "out.h"}))
          << "a temporary file is left";
      rmdir(folder.Path("folder").c_str());
    }
    EXPECT_EQ(results[0].exitCode, 1);
    EXPECT_EQ(results[0].exitCode, results[1].exitCode);
    EXPECT_EQ(results[0].out, "");
    EXPECT_EQ(results[0].err.rfind("quillet-cli: ", 0), 0u) << results[0].err;
  }
}

TEST(WindowsCli, WritesEverythingIntoAPipeAndExitsWith0) {
  for (const std::string& text : {std::string("say \"hi\""), test::LargeText()}) {
    SCOPED_TRACE(text.size());
    const CliResult windows = RunWindows({{}, text, CliOutput::kPipe});
    const CliResult native = RunNative({{}, text});
    EXPECT_EQ(windows.exitCode, 0) << windows.err;
    EXPECT_EQ(windows.err, native.err);  // the warning, for the lone line breaks of the long one
    EXPECT_TRUE(windows.out == MakeCppLiteral(text, false, LeadBytes()))
        << "the literal differs from the core's, " << windows.out.size() << " bytes";
  }
}

// --raw reads a file twice, and standard input through a copy in the user's temporary folder,
// which the wide functions make there.
TEST(WindowsCli, ReadsARawTextTwiceFromAFileOrStandardInput) {
  const std::string text = test::LargeText();
  const std::string file = test::WriteTempFile("raw", text);
  const std::string expected = MakeRawLiteral(text, {}, LeadBytes());
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--raw", file}, std::vector<std::string>{"--raw"}}) {
    SCOPED_TRACE(arguments.size() == 2 ? "a file" : "standard input");
    const CliResult windows = RunWindows({arguments, text, CliOutput::kPipe});
    EXPECT_EQ(windows.exitCode, 0) << windows.err;
    EXPECT_TRUE(windows.out == expected)
        << "the literal differs from the core's, " << windows.out.size() << " bytes";
  }
  std::remove(file.c_str());
}

// What a terminal shows on one line: Wine's console writes a blank as a move of the cursor
// to the right over a cleared line, and wraps the characters in other control sequences.
std::string Shown(const std::string& bytes) {
  std::string shown;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] != '\x1B') {
      shown += bytes[at];
    } else if (at + 1 < bytes.size() && bytes[at + 1] == '[') {
      // CSI: parameters, then a final byte from @ to ~; C moves the cursor to the right.
      std::size_t end = at + 2;
      while (end < bytes.size() && (bytes[end] < '@' || bytes[end] > '~')) {
        ++end;
      }
      if (end < bytes.size() && bytes[end] == 'C') {
        const std::string parameter = bytes.substr(at + 2, end - at - 2);
        shown.append(parameter.empty() ? 1 : std::stoul(parameter), ' ');
      }
      at = end;
    } else if (at + 1 < bytes.size() && bytes[at + 1] == ']') {
      at = bytes.find('\a', at);  // OSC, up to BEL
      if (at == std::string::npos) {
        break;
      }
    } else {
      ++at;
    }
  }
  return shown;
}

TEST(WindowsCli, WritesToTheConsoleAndExitsWith0) {
  const std::string text = R"(say "hi" at 100% in C:\dir)";
  const CliResult windows = RunWindows({{"--percent"}, text, CliOutput::kTerminal});
  EXPECT_EQ(windows.exitCode, 0) << windows.err;
  EXPECT_EQ(windows.err, "");
  EXPECT_EQ(Shown(windows.out), R"("say \"hi\" at 100%% in C:\\dir")") << windows.out;
}

TEST(WindowsCli, AFullDeviceOrAClosedPipeIsStillAWriteError) {
  const CliRun runs[] = {
      {{}, "text", CliOutput::kDeviceFull},
      {{}, "text", CliOutput::kClosedPipe},
      {{}, std::string(3 * 1024 * 1024, '"'), CliOutput::kClosedPipe},
  };
  for (const CliRun& run : runs) {
    SCOPED_TRACE(run.input.size());
    const CliResult windows = RunWindows(run);
    EXPECT_EQ(windows.exitCode, 1);
    // Once, whatever the system calls the fault.
    EXPECT_EQ(windows.err.rfind("quillet-cli: cannot write to standard output: ", 0), 0u)
        << windows.err;
    EXPECT_EQ(windows.err.find('\n'), windows.err.size() - 1) << windows.err;
  }
}

struct CodePageRow {
  const char* condition;
  const std::vector<std::string>& locale;
  std::vector<std::string> arguments;
  std::string input;
  int exitCode;
  std::string out;
};

const CodePageRow kSystemCodePageRows[] = {
    {"932: 0x5C after a lead byte kept", kJapanese, {}, "\x95\x5C", 0, "\"\x95\x5C\""},
    {"932 as 0", kJapanese, {"--codepage=0"}, "\x95\x5C", 0, "\"\x95\x5C\""},
    {"932, but 1252 asked for", kJapanese, {"--codepage=1252"}, "\x95\x5C", 0, "\"\x95\\\\\""},
    {"932, octal escapes", kJapanese, {"--ascii"}, "\x95\x5C\\", 0, R"("\225\134\\")"},
    {"932, decoded", kJapanese, {"--decode"}, "\"\x95\x5C\"", 0, "\x95\x5C"},
    {"932, a piece too short for two octal escapes",
     kJapanese,
     {"--ascii", "--max-piece=7"},
     "x",
     2,
     ""},
    {"1252: 0x5C doubled", kWestern, {}, "\x95\x5C", 0, "\"\x95\\\\\""},
    {"1252, a piece long enough for one octal escape",
     kWestern,
     {"--ascii", "--max-piece=7"},
     "\x95",
     0,
     R"("\225")"},
};

template <std::size_t N>
void ExpectCodePageRows(const CodePageRow (&rows)[N]) {
  for (const CodePageRow& row : rows) {
    SCOPED_TRACE(row.condition);
    const CliResult windows = RunWindows({row.arguments, row.input}, row.locale);
    EXPECT_EQ(windows.exitCode, row.exitCode) << windows.err;
    EXPECT_EQ(windows.out, row.out);
  }
}

TEST(WindowsCli, TakesTheSystemsAnsiCodePageWithoutCodepage) {
  ExpectCodePageRows(kSystemCodePageRows);
}

// What the system says of each number decides; 0x95 0x5C is a character in a double-byte
// code page whose lead bytes hold 0x95, two in a single-byte one.
const CodePageRow kNumberedCodePageRows[] = {
    {"1251", kWestern, {"--codepage=1251"}, "\x95\x5C", 0, "\"\x95\\\\\""},
    {"437", kWestern, {"--codepage", "437"}, "\x95\x5C", 0, "\"\x95\\\\\""},
    {"850", kWestern, {"--codepage=850"}, "\x95\x5C", 0, "\"\x95\\\\\""},
    {"1258", kWestern, {"--codepage=1258"}, "\x95\x5C", 0, "\"\x95\\\\\""},
    {"874", kWestern, {"--codepage=874"}, "\x95\x5C", 0, "\"\x95\\\\\""},
    {"1251 under 932", kJapanese, {"--codepage=1251"}, "\x95\x5C", 0, "\"\x95\\\\\""},
    {"936 under 1252", kWestern, {"--codepage=936"}, "\x95\x5C", 0, "\"\x95\x5C\""},
    {"949", kWestern, {"--codepage=949"}, "\x95\x5C", 0, "\"\x95\x5C\""},
};

TEST(WindowsCli, TakesTheSystemsSingleAndDoubleByteCodePagesByNumber) {
  ExpectCodePageRows(kNumberedCodePageRows);
}

const std::string kCodePages =
    "(0 for the system's ANSI code page, or a single-byte or double-byte code page of this "
    "system such as 1252, 1251, 437 or 932)";

const test::UsageRow kRefusedCodePageRows[] = {
    {{"--codepage=65001"},
     "--codepage: code page 65001 has characters of up to 4 bytes; only code pages of one or two "
     "bytes a character can be taken"},
    {{"--codepage", "12345"},
     "--codepage: unknown code page '12345': this system does not have it"},
    {{"--codepage=37"},
     "--codepage: code page 37 does not keep ASCII in its bytes below 0x80; a C++ literal cannot "
     "be written in it"},
    {{"--codepage=70000"}, "--codepage: unknown code page '70000' " + kCodePages},
    {{"--codepage=utf-8"}, "--codepage: unknown code page 'utf-8' " + kCodePages},
    {{"--codepage", "-1252"}, "--codepage: unknown code page '-1252' " + kCodePages},
};

TEST(WindowsCli, RefusesACodePageOfMoreBytesNoneOrNotAsciiAsWrongUsage) {
  for (const test::UsageRow& row : kRefusedCodePageRows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    const CliResult windows = RunWindows({row.arguments, "text"});
    EXPECT_EQ(windows.exitCode, 2);
    EXPECT_EQ(windows.out, "");
    EXPECT_EQ(FirstLine(windows.err), "quillet-cli: " + row.problem + "\n");
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

// Where the two systems' tables differ on a character that both have: Johab's letters alone,
// which Windows gives as the Hangul Jamo (U+1100 to U+11FF) and iconv as the compatibility
// jamo (U+3131 to U+318E). The pieces are u"\u3133\r\n", say.
bool IsJohabLetterAlone(unsigned number, const std::string& native, const std::string& windows) {
  const auto codePoint = [](const std::string& piece) {
    const std::size_t name = piece.find("\\u");
    return name == std::string::npos ? 0 : std::stoul(piece.substr(name + 2, 4), nullptr, 16);
  };
  return number == 1361 && codePoint(native) >= 0x3131 && codePoint(native) <= 0x318E &&
         codePoint(windows) >= 0x1100 && codePoint(windows) <= 0x11FF;
}

// Every character that iconv has in each code page that both systems have, as the U literal
// that names its code point, a piece a character: the same bytes from both, but where their
// tables differ, which is named. The text is read three times over, so that it crosses the
// blocks it is read in.
TEST(WindowsCli, GivesTheNativeUnicodeForEveryCharacterOfEachCodePage) {
  for (const unsigned number :
       {932u, 936u,  949u,  950u,  1361u, 437u,  737u,  775u,  850u,  852u,
        855u, 857u,  860u,  861u,  862u,  863u,  864u,  865u,  866u,  869u,
        874u, 1250u, 1251u, 1252u, 1253u, 1254u, 1255u, 1256u, 1257u, 1258u}) {
    SCOPED_TRACE(number);
    const LeadBytes leadBytes = LeadBytes::ForDoubleByteCodePage(number).value_or(LeadBytes());
    test::IconvDecoder iconv(number);
    ASSERT_TRUE(iconv.IsOpen());
    std::vector<std::string> characters =
        iconv.Characters([&](unsigned char byte) { return leadBytes.IsLeadByte(byte); });
    ASSERT_FALSE(characters.empty());
    // The one character that iconv has and Windows has not, named below.
    std::erase(characters, std::string("\xD9\xE8"));
    std::string text;
    for (const std::string& character : characters) {
      text += character + "\r\n";
    }
    text += text + text;
    const std::vector<std::string> arguments = {"--prefix=U",
                                                "--codepage=" + std::to_string(number)};
    const CliResult windows = RunWindows({arguments, text});
    const CliResult native = RunNative({arguments, text});
    ASSERT_EQ(windows.exitCode, 0) << windows.err;
    ASSERT_EQ(native.exitCode, 0) << native.err;
    const std::vector<std::string> windowsLines = Lines(windows.out);
    const std::vector<std::string> nativeLines = Lines(native.out);
    ASSERT_EQ(windowsLines.size(), nativeLines.size());
    for (std::size_t k = 0; k < nativeLines.size(); ++k) {
      if (windowsLines[k] != nativeLines[k]) {
        EXPECT_TRUE(IsJohabLetterAlone(number, nativeLines[k], windowsLines[k]))
            << "character " << ::testing::PrintToString(characters[k % characters.size()])
            << ": native " << nativeLines[k] << ", Windows " << windowsLines[k];
      }
    }
  }
}

// What one system has a character for and the other refuses: bytes a single-byte code page
// leaves undefined, which Windows gives as the C1 control of that value; the double-byte code
// pages' user-defined areas, which Windows puts in the Private Use Area; a Johab letter alone
// that iconv has not; and the one Johab symbol that Windows has not. What iconv joins into one
// character and Windows keeps as two. Code page 720 is Windows' alone, 858 iconv's alone.
TEST(WindowsCli, NamesTheCharactersTheSystemsReadOtherwise) {
  struct Row {
    const char* what;
    unsigned number;
    std::string bytes;
    std::string windows;  // the U literal, or empty when Windows refuses the bytes
    std::string native;
  };
  const std::string refused = "quillet-cli: <stdin>: at byte offset 0: the ";
  const Row rows[] = {
      {"undefined in 1252", 1252, "\x81", "U\"\\u0081\"", ""},
      {"undefined in 874", 874, "\x81", "U\"\\u0081\"", ""},
      {"the 0x80 of 932", 932, "\x80", "U\"\\u0080\"", ""},
      {"user-defined in 936", 936, "\xA1\x40", "U\"\\uE4C6\"", ""},
      {"user-defined in 949", 949, "\xC9\xA1", "U\"\\uE000\"", ""},
      {"user-defined in 950", 950, "\x81\x40", "U\"\\uEEB8\"", ""},
      {"Hong Kong's in 950, as vim's Big5 tutor has it", 950, "\x8F\xFE", "U\"\\uE44A\"", ""},
      {"a Johab final consonant alone", 1361, "\x84\x42", "U\"\\u11A8\"", ""},
      {"the Johab symbol Windows has not", 1361, "\xD9\xE8", "", "U\"\\u327E\""},
      {"a letter and its mark in 1258", 1258, "A\xEC", "U\"A\\u0301\"", "U\"\\u00C1\""},
      {"a letter and its mark in 1255", 1255, "\xF9\xD1", "U\"\\u05E9\\u05C1\"", "U\"\\uFB2A\""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<std::string> arguments = {"--prefix=U",
                                                "--codepage=" + std::to_string(row.number)};
    const std::string bytesNamed = row.bytes.size() == 1 ? "byte " : "bytes ";
    for (const auto& [result, literal] :
         {std::pair{RunWindows({arguments, row.bytes}), row.windows},
          std::pair{RunNative({arguments, row.bytes}), row.native}}) {
      if (literal.empty()) {
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err.rfind(refused + bytesNamed, 0), 0u) << result.err;
      } else {
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, literal);
      }
    }
  }
  const CliResult windows720 = RunWindows({{"--prefix=U", "--codepage=720"}, "\x98"});
  EXPECT_EQ(windows720.out, "U\"\\u0621\"") << windows720.err;
  EXPECT_EQ(RunNative({{"--prefix=U", "--codepage=720"}, "\x98"}).exitCode, 2);
  EXPECT_EQ(RunWindows({{"--prefix=U", "--codepage=858"}, "\xD5"}).exitCode, 2);
  EXPECT_EQ(RunNative({{"--prefix=U", "--codepage=858"}, "\xD5"}).out, "U\"\\u20AC\"");
}

// The way back through WideCharToMultiByte gives vim's Japanese tutor its bytes again, and a
// character the code page lacks, or a byte sequence that is none of its characters, is named
// as the native CLI names it.
TEST(WindowsCli, DecodesIntoTheCodePageAndRefusesAsTheNativeCli) {
  const std::string tutor = test::ReadBack(std::string(QUILLET_VIM_TUTOR) + "/tutor.ja.sjis");
  ASSERT_FALSE(tutor.empty());
  const CliResult literal = RunWindows({{"--prefix=u", "--codepage=932"}, tutor});
  ASSERT_EQ(literal.exitCode, 0) << literal.err;
  EXPECT_EQ(literal.out, RunNative({{"--prefix=u", "--codepage=932"}, tutor}).out);
  const CliResult back = RunWindows({{"--decode", "--codepage=932"}, literal.out});
  EXPECT_EQ(back.exitCode, 0) << back.err;
  EXPECT_TRUE(back.out == tutor) << "the text did not come back";
  // Code page 0 is the system's ANSI code page, there and back.
  const CliResult ansi =
      RunWindows({{"--prefix=u", "--codepage=0"}, "\x93\xFA\x96\x7B"}, kJapanese);
  EXPECT_EQ(ansi.out, "u\"\\u65E5\\u672C\"") << ansi.err;
  EXPECT_EQ(RunWindows({{"--decode", "--codepage=0"}, ansi.out}, kJapanese).out,
            "\x93\xFA\x96\x7B");
  const std::pair<std::vector<std::string>, std::string> refusals[] = {
      {{"--decode", "--codepage=437"}, "u8\"ab\\ncd\\u20AC\""},
      {{"--decode", "--codepage=932"}, "u8\"a\\377b\""},
      {{"--prefix=u8", "--codepage=932"}, "ab\x81\x0A"},
      {{"--prefix=u8", "--codepage=936"}, std::string(200000, 'x') + "\x81"},
  };
  for (const auto& [arguments, input] : refusals) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const CliResult windows = RunWindows({arguments, input});
    const CliResult native = RunNative({arguments, input});
    EXPECT_EQ(windows.exitCode, 1);
    EXPECT_EQ(windows.exitCode, native.exitCode);
    EXPECT_EQ(windows.err, native.err);
  }
}

TEST(WindowsCli, TakesAnArgumentThatBeginsWithASlashForAPath) {
  const OutputFolder folder("slash");
  const std::string input = folder.Path("in.txt");
  const std::string output = folder.Path("out.h");
  ASSERT_EQ(input.front(), '/');
  std::ofstream(input, std::ios::binary) << "a\\b";
  const std::vector<std::string> argumentLists[] = {
      {input, "-o", output}, {"-o", output, input}, {"-o" + output, input}};
  for (const std::vector<std::string>& arguments : argumentLists) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    std::remove(output.c_str());
    const CliResult windows = RunWindows({arguments, "x"});
    EXPECT_EQ(windows.exitCode, 0) << windows.err;
    EXPECT_EQ(ReadBack(output), R"("a\\b")");
  }
  const CliResult toStandardOutput = RunWindows({{input}, "x"});
  EXPECT_EQ(toStandardOutput.exitCode, 0) << toStandardOutput.err;
  EXPECT_EQ(toStandardOutput.out, R"("a\\b")");
}

// Under code page 1252, which has no character for any of them.
TEST(WindowsCli, OpensNamesOutsideTheAnsiCodePage) {
  const OutputFolder folder("names");
  const std::string input = folder.Path("日本.txt");
  const std::string output = folder.Path("出力.h");
  std::ofstream(input, std::ios::binary) << "\"x\"";
  std::ofstream(output, std::ios::binary) << "old bytes";

  const CliResult read = RunWindows({{input}, "x"});
  EXPECT_EQ(read.exitCode, 0) << read.err;
  EXPECT_EQ(read.out, R"("\"x\"")");

  const CliResult written = RunWindows({{"-o", output, input}, "x"});
  EXPECT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(ReadBack(output), R"("\"x\"")");
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"出力.h", "日本.txt"}))
      << "a temporary file is left";

  const std::string decodedName = folder.Path("復号.txt");
  const CliResult decoded = RunWindows({{"--decode", "-o", decodedName, output}, "x"});
  EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
  EXPECT_EQ(ReadBack(decodedName), "\"x\"");
}

// A message names a file as it was given, in the ANSI code page when standard error is no
// console: a character the code page lacks is a question mark.
TEST(WindowsCli, NamesAFileInTheAnsiCodePageOfItsMessages) {
  const OutputFolder folder("messages");
  const std::pair<std::string, std::string> names[] = {
      {"無い.txt", "??.txt"}, {"café.txt", "caf\xE9.txt"}, {"plain.txt", "plain.txt"}};
  for (const auto& [name, shown] : names) {
    SCOPED_TRACE(name);
    const CliResult windows = RunWindows({{folder.Path(name)}, ""});
    EXPECT_EQ(windows.exitCode, 1);
    EXPECT_EQ(windows.err,
              "quillet-cli: cannot read '" + folder.Path(shown) + "': No such file or directory\n");
  }
}

}  // namespace
}  // namespace quillet

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc != 4 || (std::string(argv[1]) != "64" && std::string(argv[1]) != "32")) {
    std::fprintf(stderr,
                 "usage: windows_cli_tests [GoogleTest's options] BITS CLI PREFIX\n"
                 "  BITS    64 or 32, the build of CLI\n"
                 "  CLI     the Windows quillet-cli.exe, a Linux path\n"
                 "  PREFIX  the Wine prefix folder to run it in\n");
    return 2;
  }
  struct stat file {};
  if (stat(argv[2], &file) != 0 || !S_ISREG(file.st_mode)) {
    std::fprintf(stderr, "windows_cli_tests: no Windows quillet-cli at %s\n", argv[2]);
    return 1;
  }
  quillet::g_windows = {argv[1], argv[2], argv[3]};
  return RUN_ALL_TESTS();
}
