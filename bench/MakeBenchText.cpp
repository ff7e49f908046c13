// make-bench-text KIND MIB: writes MIB mebibytes of a benchmark text to standard output, KIND
// one of source, dense or shift-jis. bench/compare makes its input files with it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "BenchTexts.h"

int main(int argc, char** argv) {
  using quillet::bench::TextKind;
  const std::string_view kind = argc == 3 ? argv[1] : "";
  const long mebibytes = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
  TextKind textKind;
  if (kind == "source") {
    textKind = TextKind::kSourceCode;
  } else if (kind == "dense") {
    textKind = TextKind::kEscapeDense;
  } else if (kind == "shift-jis") {
    textKind = TextKind::kShiftJis;
  } else {
    std::fputs("usage: make-bench-text source|dense|shift-jis MIB\n", stderr);
    return 2;
  }
  if (mebibytes <= 0) {
    std::fputs("make-bench-text: MIB must be a positive number\n", stderr);
    return 2;
  }
  const std::string text =
      quillet::bench::MakeText(textKind, static_cast<std::size_t>(mebibytes) << 20);
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0
             ? 0
             : 1;
}
