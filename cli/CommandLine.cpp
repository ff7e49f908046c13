// CommandLine: options may come before or after FILE; the first problem found is reported.
#include "CommandLine.h"

#include <charconv>
#include <optional>
#include <string_view>

namespace quillet::cli {

const char kUsage[] = "Usage: quillet-cli [--percent] [--html] [--codepage N] [FILE]\n";

const char kHelp[] =
    "Usage: quillet-cli [--percent] [--html] [--codepage N] [FILE]\n"
    "Writes the text of FILE, or of standard input when FILE is absent or -, to standard\n"
    "output as a C++ string literal: backslashes and double quotes escaped, one quoted\n"
    "piece per line. A line break is CR LF; a lone CR or LF is copied as it is.\n"
    "\n"
    "  --percent      double every percent sign, for a printf format\n"
    "  --html         also escape &, < and > as HTML entities\n"
    "  --codepage N   the text's ANSI code page: 0 or 1252 (single-byte, the default),\n"
    "                 or the double-byte 932, 936, 949, 950 or 1361\n"
    "  --help         show this help\n";

namespace {

std::optional<LeadBytes> LeadBytesOfCodePage(std::string_view number) {
  unsigned codePage = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), codePage);
  if (error != std::errc() || end != number.data() + number.size()) {
    return std::nullopt;
  }
  if (codePage == 0 || codePage == 1252) {
    return LeadBytes();
  }
  return LeadBytes::ForDoubleByteCodePage(codePage);
}

CommandLine UsageError(std::string problem) {
  CommandLine commandLine;
  commandLine.outcome = CommandLine::Outcome::kUsageError;
  commandLine.problem = std::move(problem);
  return commandLine;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine commandLine;
  bool haveFile = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      commandLine.outcome = CommandLine::Outcome::kShowHelp;
      return commandLine;
    }
    if (argument == "--percent") {
      commandLine.doublePercent = true;
    } else if (argument == "--html") {
      commandLine.forHtml = true;
    } else if (argument == "--codepage") {
      if (i + 1 == argc) {
        return UsageError("--codepage needs a code page number");
      }
      const std::string_view number = argv[++i];
      const std::optional<LeadBytes> leadBytes = LeadBytesOfCodePage(number);
      if (!leadBytes) {
        return UsageError("unknown code page '" + std::string(number) +
                          "' (0, 1252, 932, 936, 949, 950 or 1361)");
      }
      commandLine.leadBytes = *leadBytes;
    } else if (argument.size() > 1 && argument.front() == '-') {
      return UsageError("unknown option '" + std::string(argument) + "'");
    } else if (haveFile) {
      return UsageError("only one FILE can be converted");
    } else {
      commandLine.file = argument;
      haveFile = true;
    }
  }
  return commandLine;
}

}  // namespace quillet::cli
