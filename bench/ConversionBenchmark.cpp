// Benchmarks of the conversion. Each iteration is followed by a memcpy of as many bytes as it
// gave out, and each benchmark reports its time over the copy's as x_memcpy. MakeCppLiteral
// alone and followed by EscapeForHtml, and the command-line converter's LiteralStream with
// --percent --html, on C++ source, escape-dense text and Shift-JIS text (code page 932) of 1
// to 64 MiB; plain copies into new strings of the same sizes, the least that returning the
// results costs; the dialog's pair against that least, timed in the same iterations, as
// x_floor; and the dialog's HTML conversion of 4 MiB on each vector path this processor runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BenchTexts.h"
#include "internal/LiteralStream.h"
#include "quillet/CppLiteral.h"
#include "quillet/LeadBytes.h"
#include "vector/ByteScan.h"

namespace {

using quillet::LeadBytes;
using quillet::VectorPath;
using quillet::bench::TextKind;

struct Input {
  std::string text;
  LeadBytes leadBytes;
};

// The text of kind range(0) and range(1) MiB, with the lead bytes of its code page.
const Input& InputOf(benchmark::State& state, std::int64_t mebibytes) {
  static std::map<std::pair<std::int64_t, std::int64_t>, Input> inputs;
  const auto kind = static_cast<TextKind>(state.range(0));
  Input& input = inputs[{state.range(0), mebibytes}];
  if (input.text.empty()) {
    input.text = quillet::bench::MakeText(kind, static_cast<std::size_t>(mebibytes) << 20);
    if (kind == TextKind::kShiftJis) {
      input.leadBytes = *LeadBytes::ForDoubleByteCodePage(932);
    }
  }
  return input;
}

// Times `convert`, which returns how many bytes it gave out, against `floor`, which is given
// that count and timed right after it in each iteration; the ratio of the two sums is the
// counter `ratio`.
template <class Convert, class Floor>
void AgainstFloor(benchmark::State& state, std::size_t inputSize, const char* ratio,
                  Convert convert, Floor floor) {
  using Clock = std::chrono::steady_clock;
  double converting = 0;
  double flooring = 0;
  std::size_t outputSize = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    outputSize = convert();
    const auto converted = Clock::now();
    const double seconds = std::chrono::duration<double>(converted - start).count();
    state.SetIterationTime(seconds);
    converting += seconds;
    flooring += floor(outputSize);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(inputSize));
  state.counters[ratio] = converting / flooring;
  state.counters["output_MiB"] = static_cast<double>(outputSize) / (1 << 20);
}

// Times `convert` against a memcpy of as many bytes as it gave out, between buffers already in
// use: the second of two copies, so that the buffers are as much in the cache as in a loop of
// copies.
template <class Convert>
void AgainstMemcpy(benchmark::State& state, std::size_t inputSize, Convert convert) {
  std::vector<char> from;
  std::vector<char> to;
  AgainstFloor(state, inputSize, "x_memcpy", convert, [&](std::size_t outputSize) {
    if (to.size() != outputSize) {
      from.assign(outputSize, 'x');
      to.assign(outputSize, 'y');
    }
    std::memcpy(to.data(), from.data(), outputSize);
    benchmark::ClobberMemory();
    const auto start = std::chrono::steady_clock::now();
    std::memcpy(to.data(), from.data(), outputSize);
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  });
}

void BM_MakeCppLiteral(benchmark::State& state) {
  const Input& input = InputOf(state, state.range(1));
  AgainstMemcpy(state, input.text.size(), [&input] {
    return quillet::MakeCppLiteral(input.text, true, input.leadBytes).size();
  });
}

void BM_MakeCppLiteralThenEscapeForHtml(benchmark::State& state) {
  const Input& input = InputOf(state, state.range(1));
  AgainstMemcpy(state, input.text.size(), [&input] {
    return quillet::EscapeForHtml(quillet::MakeCppLiteral(input.text, true, input.leadBytes),
                                  input.leadBytes)
        .size();
  });
}

// As quillet-cli --percent --html does it: 64 KiB pieces, the output given out and dropped
// after each.
void BM_LiteralStreamIn64KiBPieces(benchmark::State& state) {
  const Input& input = InputOf(state, state.range(1));
  const std::string_view whole = input.text;
  constexpr std::size_t kPiece = 64 * 1024;
  std::string out;
  AgainstMemcpy(state, whole.size(), [&] {
    quillet::LiteralStream stream(input.leadBytes, {.doublePercent = true, .html = true});
    std::size_t given = 0;
    for (std::size_t at = 0; at < whole.size(); at += kPiece) {
      stream.Convert(whole.substr(at, kPiece), out);
      benchmark::DoNotOptimize(out.data());
      given += out.size();
      out.clear();
    }
    stream.Finish(out);
    given += out.size();
    out.clear();
    return given;
  });
}

// A copy into a new string of the literal's size: what returning a new text costs at least.
void BM_NewStringOfLiteralSize(benchmark::State& state) {
  const Input& input = InputOf(state, state.range(1));
  const std::string from(quillet::MakeCppLiteral(input.text, true, input.leadBytes).size(), 'x');
  AgainstMemcpy(state, input.text.size(), [&from] {
    const std::string copy(from);
    benchmark::DoNotOptimize(copy.data());
    return copy.size();
  });
}

// `first` and `second` copied into two new strings; returns the second's size.
std::size_t TwoNewStrings(const std::string& first, const std::string& second) {
  const std::string firstCopy(first);
  benchmark::DoNotOptimize(firstCopy.data());
  const std::string secondCopy(second);
  benchmark::DoNotOptimize(secondCopy.data());
  return secondCopy.size();
}

// Copies of the literal and of its HTML form into two new strings: what the pair of conversions
// costs at least for returning two new texts, with no measuring pass and no byte looked at.
void BM_TwoNewStringsOfThePairsSizes(benchmark::State& state) {
  const Input& input = InputOf(state, state.range(1));
  const std::string literal = quillet::MakeCppLiteral(input.text, true, input.leadBytes);
  const std::string html = quillet::EscapeForHtml(literal, input.leadBytes);
  AgainstMemcpy(state, input.text.size(), [&] { return TwoNewStrings(literal, html); });
}

// The dialog's pair against the least it can cost, copies of its two results into two new
// strings, timed right after it in each iteration: x_floor.
void BM_DialogPairAgainstTwoNewStrings(benchmark::State& state) {
  const Input& input = InputOf(state, state.range(1));
  const std::string literal = quillet::MakeCppLiteral(input.text, true, input.leadBytes);
  const std::string html = quillet::EscapeForHtml(literal, input.leadBytes);
  AgainstFloor(
      state, input.text.size(), "x_floor",
      [&input] {
        return quillet::EscapeForHtml(quillet::MakeCppLiteral(input.text, true, input.leadBytes),
                                      input.leadBytes)
            .size();
      },
      [&](std::size_t) {
        const auto start = std::chrono::steady_clock::now();
        TwoNewStrings(literal, html);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      });
}

// The dialog's HTML conversion of 4 MiB on the vector path range(1).
void BM_VectorPath(benchmark::State& state) {
  const Input& input = InputOf(state, 4);
  const VectorPath before = quillet::ActiveVectorPath();
  quillet::UseVectorPath(static_cast<VectorPath>(state.range(1)));
  AgainstMemcpy(state, input.text.size(), [&input] {
    return quillet::EscapeForHtml(quillet::MakeCppLiteral(input.text, true, input.leadBytes),
                                  input.leadBytes)
        .size();
  });
  quillet::UseVectorPath(before);
}

const std::vector<std::int64_t> kAllKinds = {static_cast<std::int64_t>(TextKind::kSourceCode),
                                             static_cast<std::int64_t>(TextKind::kEscapeDense),
                                             static_cast<std::int64_t>(TextKind::kShiftJis)};

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"text", "MiB"})
      ->ArgsProduct({kAllKinds, {1, 4, 16, 64}})
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

void Paths(benchmark::internal::Benchmark* benchmark) {
  std::vector<std::int64_t> paths;
  for (VectorPath path : quillet::RunnableVectorPaths()) {
    paths.push_back(static_cast<std::int64_t>(path));
  }
  benchmark->ArgNames({"text", "path"})
      ->ArgsProduct({kAllKinds, paths})
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_MakeCppLiteral)->Apply(Sizes);
BENCHMARK(BM_MakeCppLiteralThenEscapeForHtml)->Apply(Sizes);
BENCHMARK(BM_LiteralStreamIn64KiBPieces)->Apply(Sizes);
BENCHMARK(BM_NewStringOfLiteralSize)->Apply(Sizes);
BENCHMARK(BM_TwoNewStringsOfThePairsSizes)->Apply(Sizes);
BENCHMARK(BM_DialogPairAgainstTwoNewStrings)->Apply(Sizes);
BENCHMARK(BM_VectorPath)->Apply(Paths);

}  // namespace
