// Targets: each compiler's limits in words, from kCompilers; made once, as the option rows
// keep views of them.
#include "Targets.h"

#include <string>

#include "Messages.h"
#include "quillet/Concatenated.h"
#include "quillet/Convert.h"

namespace quillet::cli {

namespace {

// "no limit", "no piece over 16,380 bytes and no literal over 65,535 bytes with its terminator".
std::string LimitsOf(const CompilerFacts& facts) {
  if (facts.pieceLimit == 0 && facts.literalLimit == 0) {
    return "no limit";
  }
  std::string limits;
  if (facts.pieceLimit != 0) {
    limits = Concatenated({"no piece over ", Grouped(facts.pieceLimit), " bytes"});
  }
  if (facts.literalLimit != 0) {
    limits += Concatenated({limits.empty() ? "" : " and ", "no literal over ",
                            Grouped(facts.literalLimit), " bytes with its terminator"});
  }
  return limits;
}

bool IsTheDefault(const CompilerFacts& facts) { return facts.target == CodeOptions{}.target; }

}  // namespace

std::string_view TargetDescription() {
  static const std::string kDescription = [] {
    std::string text;
    for (const CompilerFacts& facts : kCompilers) {
      text += Concatenated({text.empty() ? ": " : "; ", facts.name, " (", facts.compilers,
                            IsTheDefault(facts) ? "; the default" : "", "), ", LimitsOf(facts)});
    }
    return text +
           ". A longer text needs --declare and is written as a brace-initialised array, with a "
           "warning. --max-piece, when given, sets the piece limit";
  }();
  return kDescription;
}

std::string_view TargetPanelEntries() {
  static const std::string kEntries = [] {
    std::string entries;
    for (const CompilerFacts& facts : kCompilers) {
      entries += Concatenated(
          {entries.empty() ? "" : "|", facts.name, ": ", facts.compilers, ", ", LimitsOf(facts)});
    }
    return entries;
  }();
  return kEntries;
}

}  // namespace quillet::cli
