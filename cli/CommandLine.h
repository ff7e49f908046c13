// CommandLine: what quillet-cli is asked to do, read from its arguments with CLI11. Used by
// main.
#pragma once

#include <string>

#include "Embedding.h"
#include "LeadBytes.h"

namespace quillet::cli {

struct CommandLine {
  enum class Outcome { kConvert, kDecode, kShowHelp, kShowVersion, kUsageError };

  Outcome outcome = Outcome::kConvert;
  EmbeddingOptions embedding;
  LeadBytes leadBytes;
  std::string input;    // empty or "-": standard input
  std::string output;   // empty or "-": standard output
  std::string problem;  // with kUsageError: what is wrong, in a few words
};

[[nodiscard]] CommandLine ParseCommandLine(int argc, const char* const* argv);

// The synopsis, for usage errors; and the whole help text. Both say which code page applies
// without --codepage on this system.
[[nodiscard]] std::string Usage();
[[nodiscard]] std::string Help();

}  // namespace quillet::cli
