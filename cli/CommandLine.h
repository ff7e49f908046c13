// CommandLine: what quillet-cli is asked to do, read from its arguments. Used by main.
#pragma once

#include <string>

#include "LeadBytes.h"

namespace quillet::cli {

struct CommandLine {
  enum class Outcome { kConvert, kShowHelp, kUsageError };

  Outcome outcome = Outcome::kConvert;
  bool doublePercent = false;
  bool forHtml = false;
  LeadBytes leadBytes;
  std::string file;     // empty or "-": standard input
  std::string problem;  // with kUsageError: what is wrong, in a few words
};

[[nodiscard]] CommandLine ParseCommandLine(int argc, const char* const* argv);

// The one-line synopsis, for usage errors; and the whole help text.
extern const char kUsage[];
extern const char kHelp[];

}  // namespace quillet::cli
