// quillet-cli run as a process: options, where the text comes from, exit codes and messages,
// write errors, and a large input streamed to the same bytes as the core gives.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "CliProcess.h"
#include "CppLiteral.h"
#include "LeadBytes.h"

namespace quillet {
namespace {

using test::CliOutput;
using test::CliResult;
using test::RunCli;

const std::string kUsageLine = "Usage: quillet-cli [--percent] [--html] [--codepage N] [FILE]\n";

struct ConversionRow {
  const char* condition;
  std::vector<std::string> arguments;
  std::string input;
  std::string literal;
};

const ConversionRow kConversionRows[] = {
    {"no options", {}, R"(say "hi" at 100% in C:\dir)", R"("say \"hi\" at 100% in C:\\dir")"},
    {"percent doubled", {"--percent"}, R"(say "hi" at 100% in C:\dir)",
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
};

TEST(QuilletCli, WritesExactlyTheLiteralOfStandardInput) {
  for (const ConversionRow& row : kConversionRows) {
    SCOPED_TRACE(row.condition);
    const CliResult result = RunCli({row.arguments, row.input});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, row.literal);
    EXPECT_EQ(result.err, "");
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
    {{"--bogus"}, "unknown option '--bogus'"},
    {{"-p"}, "unknown option '-p'"},
    {{"--percent=yes"}, "unknown option '--percent=yes'"},
    {{"--codepage", "1250"}, "unknown code page '1250' (0, 1252, 932, 936, 949, 950 or 1361)"},
    {{"--codepage", "65001"}, "unknown code page '65001' (0, 1252, 932, 936, 949, 950 or 1361)"},
    {{"--codepage", "932x"}, "unknown code page '932x' (0, 1252, 932, 936, 949, 950 or 1361)"},
    {{"--codepage", "-932"}, "unknown code page '-932' (0, 1252, 932, 936, 949, 950 or 1361)"},
    {{"--codepage"}, "--codepage needs a code page number"},
    {{"a.txt", "b.txt"}, "only one FILE can be converted"},
};

TEST(QuilletCli, BadUsageExitsWith2AndAShortUsage) {
  for (const UsageRow& row : kUsageRows) {
    SCOPED_TRACE(::testing::PrintToString(row.arguments));
    const CliResult result = RunCli({row.arguments, "text"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quillet-cli: " + row.problem + "\n" + kUsageLine);
  }
}

TEST(QuilletCli, HelpGoesToStandardOutputAndExitsWith0) {
  const CliResult result = RunCli({{"--percent", "--help"}, "text"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind(kUsageLine, 0), 0u) << result.out;
  for (const char* option : {"--percent", "--html", "--codepage N", "--help", "1361"}) {
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
  }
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

TEST(QuilletCli, AFullDeviceIsAWriteErrorAndExitsWith1) {
  const CliResult result = RunCli({{}, "text", CliOutput::kDeviceFull});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            std::string("quillet-cli: cannot write to standard output: ") + std::strerror(ENOSPC) +
                "\n");
}

TEST(QuilletCli, AClosedPipeIsAWriteErrorAndExitsWith1) {
  const CliResult result = RunCli({{}, "text", CliOutput::kClosedPipe});
  EXPECT_EQ(result.signal, 0) << "ended by a signal, without a word";
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err,
            std::string("quillet-cli: cannot write to standard output: ") + std::strerror(EPIPE) +
                "\n");
}

// Some MiB of text full of what the conversion changes. The program reads 64 KiB at a
// time; each read ends alternately with a lead byte and with the CR of a CR LF.
std::string LargeText() {
  static constexpr std::string_view kPieces[] = {
      "int main() {\r\n", "  printf(\"%d\\n\", x);\r\n", "\x95\x5C", "\x81\x22",
      "a & b < c > d", "\r", "\n", "\x95", "\\\\server\\share", "50%"};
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

  const CliResult fromFile = RunCli({{"--codepage", "932", "--percent", "--html", file}, ""});
  EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
  EXPECT_TRUE(fromFile.out == EscapeForHtml(MakeCppLiteral(text, true, japanese), japanese))
      << "the streamed literal differs from the whole text's";

  const CliResult fromStandardInput = RunCli({{}, text});
  EXPECT_EQ(fromStandardInput.exitCode, 0) << fromStandardInput.err;
  EXPECT_TRUE(fromStandardInput.out == MakeCppLiteral(text, false, LeadBytes()))
      << "the streamed literal differs from the whole text's";
  std::remove(file.c_str());
}

}  // namespace
}  // namespace quillet
