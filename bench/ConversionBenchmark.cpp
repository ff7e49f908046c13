// Benchmarks of the conversion: MakeCppLiteral alone and followed by EscapeForHtml, and the
// command-line converter's LiteralStream, on C++ source and on escape-dense text of 1 to
// 64 MiB; with a plain copy of each output's size to compare against.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "CppLiteral.h"
#include "LeadBytes.h"
#include "LiteralStream.h"

namespace {

using quillet::LeadBytes;

enum TextKind : int { kSourceCode, kEscapeDense };

// The same numbers on every run, so every run converts the same text.
class Sequence {
 public:
  std::size_t NextBelow(std::size_t bound) {
    m_state = m_state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::size_t>(m_state >> 33) % bound;
  }

 private:
  std::uint64_t m_state = 1;
};

// C++ source as a user pastes it: lines with CR LF, string literals with escapes and format
// specifiers, paths, comparisons and includes; most bytes need nothing.
std::string SourceCode(std::size_t size) {
  static constexpr std::string_view kLines[] = {
      "#include <stdio.h>",
      "// Reads the records named in \"index.txt\" and prints their totals.",
      "static const char kDataPath[] = \"C:\\\\Program Files\\\\Quillet\\\\records.dat\";",
      "int SumRecords(const Record* records, int count, int limit)",
      "{",
      "    int total = 0;",
      "    for (int i = 0; i < count && records[i].valid; ++i) {",
      "        printf(\"%3d: %-20s %6.2f%%\\n\", i, records[i].name, records[i].share);",
      "        total += records[i].size > limit ? limit : records[i].size;",
      "    }",
      "    return total;",
      "}",
      "",
      "template <typename T> std::vector<T> LoadAll(std::istream& in, std::size_t hint);",
      "    if ((flags & kVerbose) != 0) std::cerr << \"loaded \" << n << \" items\" << '\\n';",
      "    value = (value << 4) | (digit & 0x0F);",
      "    const std::string message = \"Can't open '\" + name + \"': \" + reason;",
  };
  static constexpr std::string_view kIndents[] = {"", "", "    ", "        "};
  Sequence sequence;
  std::string text;
  text.reserve(size + 200);
  while (text.size() < size) {
    text += kIndents[sequence.NextBelow(std::size(kIndents))];
    text += kLines[sequence.NextBelow(std::size(kLines))];
    text += "\r\n";
  }
  text.resize(size);
  return text;
}

// Nearly every character replaced: the conversion's worst case.
std::string EscapeDense(std::size_t size) {
  static constexpr std::string_view kPieces[] = {"\\", "\"", "%", "&", "<", ">", "\r\n", "a"};
  Sequence sequence;
  std::string text;
  text.reserve(size + 2);
  while (text.size() < size) {
    text += kPieces[sequence.NextBelow(std::size(kPieces))];
  }
  text.resize(size);
  return text;
}

const std::string& Text(benchmark::State& state) {
  static std::map<std::pair<std::int64_t, std::int64_t>, std::string> texts;
  const auto kind = state.range(0);
  const auto mebibytes = state.range(1);
  std::string& text = texts[{kind, mebibytes}];
  if (text.empty()) {
    const std::size_t size = static_cast<std::size_t>(mebibytes) << 20;
    text = kind == kSourceCode ? SourceCode(size) : EscapeDense(size);
  }
  return text;
}

enum class Output { kLiteral, kHtmlLiteral };

std::string Convert(const std::string& text, Output output) {
  const LeadBytes singleByte;
  std::string literal = quillet::MakeCppLiteral(text, true, singleByte);
  return output == Output::kLiteral ? literal : quillet::EscapeForHtml(literal, singleByte);
}

void BM_MakeCppLiteral(benchmark::State& state) {
  const std::string& text = Text(state);
  for (auto _ : state) {
    std::string literal = quillet::MakeCppLiteral(text, true, LeadBytes());
    benchmark::DoNotOptimize(literal.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_MakeCppLiteralThenEscapeForHtml(benchmark::State& state) {
  const std::string& text = Text(state);
  for (auto _ : state) {
    std::string html =
        quillet::EscapeForHtml(quillet::MakeCppLiteral(text, true, LeadBytes()), LeadBytes());
    benchmark::DoNotOptimize(html.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// As quillet-cli does it: 64 KiB pieces, the output given out and dropped after each.
void BM_LiteralStreamIn64KiBPieces(benchmark::State& state) {
  const std::string& text = Text(state);
  const std::string_view whole = text;
  constexpr std::size_t kPiece = 64 * 1024;
  std::string out;
  for (auto _ : state) {
    quillet::LiteralStream stream(LeadBytes(), {.doublePercent = true});
    for (std::size_t at = 0; at < whole.size(); at += kPiece) {
      stream.Convert(whole.substr(at, kPiece), out);
      benchmark::DoNotOptimize(out.data());
      out.clear();
    }
    stream.Finish(out);
    out.clear();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// A memcpy of as many bytes as the conversion gives out, into storage already in use.
template <Output kOutput>
void BM_MemcpyOfOutputSize(benchmark::State& state) {
  const std::string& text = Text(state);
  const std::size_t size = Convert(text, kOutput).size();
  const std::string from(size, 'x');
  std::string to(size, 'y');
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), size);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["output_MiB"] = static_cast<double>(size) / (1 << 20);
}

// A copy into a new string of the output's size: what returning a new text costs at least.
void BM_NewStringOfLiteralSize(benchmark::State& state) {
  const std::string& text = Text(state);
  const std::string from(Convert(text, Output::kLiteral).size(), 'x');
  for (auto _ : state) {
    std::string copy(from);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void Inputs(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"text", "MiB"})
      ->ArgsProduct({{kSourceCode, kEscapeDense}, {1, 4, 16, 64}})
      ->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_MakeCppLiteral)->Apply(Inputs);
BENCHMARK(BM_MakeCppLiteralThenEscapeForHtml)->Apply(Inputs);
BENCHMARK(BM_LiteralStreamIn64KiBPieces)->Apply(Inputs);
BENCHMARK_TEMPLATE(BM_MemcpyOfOutputSize, Output::kLiteral)->Apply(Inputs);
BENCHMARK_TEMPLATE(BM_MemcpyOfOutputSize, Output::kHtmlLiteral)->Apply(Inputs);
BENCHMARK(BM_NewStringOfLiteralSize)->Apply(Inputs);

}  // namespace
