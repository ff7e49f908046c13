// Benchmarks of quillet-lsp on a 10 MiB C++ file of literals: a hover and the code actions at a
// literal in its middle, with the document's runs already found (as after the diagnostics of
// its last change), and a one-character change followed by the diagnostics of the whole file,
// alone and as a didChange message through the server, its notification written. Each reports
// its time over that of a copy of the document as x_copy, and the document's memory (text, line
// index and literal runs) over its size as x_memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <sstream>
#include <string>

#include "CodeActions.h"
#include "DocumentStore.h"
#include "LiteralHover.h"
#include "MessageStream.h"
#include "MsvcLimits.h"
#include "Server.h"
#include "Spellings.h"

namespace {

using quillet::lsp::Json;
using quillet::lsp::PositionEncoding;

constexpr std::size_t kDocumentBytes = std::size_t{10} << 20;

// Declarations of literals of every kind, escapes, runs of pieces across lines and comments,
// raw pieces, and now and then a piece over MSVC's limit, to 10 MiB.
const std::string& Document() {
  static const std::string document = [] {
    std::string text = "#include <cstddef>\n// Strings of the program.\n";
    for (std::size_t line = 0; text.size() < kDocumentBytes; ++line) {
      const std::string name = "kText" + std::to_string(line);
      switch (line % 5) {
        case 0:
          text += "static const char " + name + "[] = \"say \\\"hi\\\" at 100%\\r\\n\"\n" +
                  "    /* then */ \"caf\\u00E9 \\t\\x41 \\351 tail of the line\";\n";
          break;
        case 1:
          text +=
              "static const char16_t " + name + "[] = u\"\xE6\x97\xA5\xE6\x9C\xAC \\U0001F600\";\n";
          break;
        case 2:
          text += "static const char " + name + "[] = R\"x(C:\\dir\\file \"quoted\" )\")x\";\n";
          break;
        case 3:
          text += "static const char " + name + "[] = u8\"line one\\n\"\n    u8\"line two\\n\";\n";
          break;
        default:
          text += line % 2000 == 4
                      ? "static const char " + name + "[] = \"" + std::string(16400, 'w') + "\";\n"
                      : "int " + name + " = sizeof \"" + name + "\"; // \"no\"\n";
          break;
      }
    }
    return text;
  }();
  return document;
}

// The seconds of a copy of the document, the floor every ratio is given over.
double CopySeconds() {
  static const double seconds = [] {
    using Clock = std::chrono::steady_clock;
    double best = 1e9;
    for (int run = 0; run < 20; ++run) {
      const auto start = Clock::now();
      std::string copy = Document();
      benchmark::DoNotOptimize(copy.data());
      best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
  }();
  return seconds;
}

void Report(benchmark::State& state, double seconds, std::size_t iterations,
            const quillet::lsp::OpenDocument& document) {
  state.counters["x_copy"] = seconds / static_cast<double>(iterations) / CopySeconds();
  state.counters["ms"] = seconds / static_cast<double>(iterations) * 1000;
  state.counters["x_memory"] =
      static_cast<double>(document.Text().Text().capacity() + document.Text().IndexBytes() +
                          document.Literals().Bytes()) /
      static_cast<double>(document.Text().Text().size());
}

// The offset of a literal near the middle of the document.
std::size_t MiddleLiteral() { return Document().find("R\"x(", Document().size() / 2) + 5; }

template <class Step>
void Timed(benchmark::State& state, quillet::lsp::OpenDocument& document, Step step) {
  using Clock = std::chrono::steady_clock;
  double seconds = 0;
  std::size_t iterations = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    step();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
    ++iterations;
  }
  Report(state, seconds, iterations, document);
}

void BM_Hover(benchmark::State& state) {
  quillet::lsp::OpenDocument document(Document(), 1);
  (void)document.Literals();
  const std::size_t offset = MiddleLiteral();
  Timed(state, document, [&] {
    benchmark::DoNotOptimize(
        quillet::lsp::LiteralHover(document, offset, PositionEncoding::kUtf16));
  });
}

void BM_CodeAction(benchmark::State& state) {
  quillet::lsp::OpenDocument document(Document(), 1);
  (void)document.Literals();
  std::string problem;
  const quillet::CodeOptions options = *quillet::lsp::ReadTextOptions("", problem);
  const std::size_t offset = MiddleLiteral();
  Timed(state, document, [&] {
    benchmark::DoNotOptimize(quillet::lsp::CodeActionsAt(
        "file:///bench.cpp", document, {offset, offset}, options, PositionEncoding::kUtf16));
  });
}

// A character typed into a literal in the middle, then taken out again, in turn.
quillet::lsp::Range TypingRange(const quillet::lsp::OpenDocument& document, bool typed) {
  const quillet::lsp::Position at =
      document.Text().PositionOf(MiddleLiteral(), PositionEncoding::kUtf16);
  return {at, {at.line, at.character + (typed ? 1u : 0u)}};
}

void BM_DiagnosticsAfterAChange(benchmark::State& state) {
  quillet::lsp::OpenDocument document(Document(), 1);
  bool typed = false;
  Timed(state, document, [&] {
    const quillet::lsp::Range range = TypingRange(document, typed);
    document.Change(&range, typed ? "" : "q", PositionEncoding::kUtf16);
    typed = !typed;
    benchmark::DoNotOptimize(quillet::lsp::MsvcDiagnostics(document, PositionEncoding::kUtf16));
  });
}

void BM_DidChangeThroughTheServer(benchmark::State& state) {
  const std::string uri = "file:///bench.cpp";
  std::istringstream in;
  std::ostringstream out;
  quillet::lsp::MessageStream stream(in, out);
  quillet::lsp::Server server(stream);
  server.Take(
      Json({{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", Json::object()}})
          .dump());
  server.Take(
      Json({{"jsonrpc", "2.0"},
            {"method", "textDocument/didOpen"},
            {"params", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", Document()}}}}}})
          .dump());
  quillet::lsp::OpenDocument mirror(Document(), 1);
  bool typed = false;
  std::int64_t version = 1;
  Timed(state, mirror, [&] {
    const quillet::lsp::Range range = TypingRange(mirror, typed);
    const std::string change =
        Json({{"jsonrpc", "2.0"},
              {"method", "textDocument/didChange"},
              {"params",
               {{"textDocument", {{"uri", uri}, {"version", ++version}}},
                {"contentChanges",
                 {{{"range", quillet::lsp::ToJson(range)}, {"text", typed ? "" : "q"}}}}}}})
            .dump();
    typed = !typed;
    out.str({});
    server.Take(change);
  });
}

BENCHMARK(BM_Hover)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeAction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagnosticsAfterAChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DidChangeThroughTheServer)->Unit(benchmark::kMillisecond);

}  // namespace
