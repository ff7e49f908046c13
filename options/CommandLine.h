// CommandLine: what quillet-cli is asked to do, read from its arguments with CLI11 as Options
// describes them. Used by main.
#pragma once

#include <string>
#include <string_view>

#include "CodePages.h"
#include "quillet/Convert.h"
#include "quillet/LeadBytes.h"

namespace quillet::cli {

struct CommandLine {
  enum class Outcome { kConvert, kDecode, kCheck, kTable, kShowHelp, kShowVersion, kUsageError };

  Outcome outcome = Outcome::kConvert;
  CodeOptions code;
  LeadBytes leadBytes;
  // The code page --codepage names (0, on Windows, the system's ANSI code page), of which a
  // prefix makes a Unicode literal and into which --decode writes a prefixed literal's text.
  bool codePageGiven = false;
  unsigned codePage = 0;
  std::string input;      // empty or "-": standard input
  std::string output;     // empty or "-": standard output
  std::string checkList;  // with kCheck: the file of command lines to check
  std::string table;      // with kTable: the table's name, of the files the input lists
  std::string problem;    // with kUsageError: what is wrong, in a few words
};

[[nodiscard]] CommandLine ParseCommandLine(int argc, const char* const* argv);

// The code page that --codepage's value names, or why it names none.
[[nodiscard]] CodePage CodePageWritten(std::string_view text);

}  // namespace quillet::cli
