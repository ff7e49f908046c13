// Binding: the conversion core as the page's script calls it, through embind. Texts come in
// and go out as bytes (Uint8Array), never as JavaScript strings, so that a file's bytes and a
// literal in a double-byte code page pass unchanged.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <string_view>

#include "Embedding.h"
#include "LeadBytes.h"
#include "LiteralDecoder.h"
#include "internal/ScanPaths.h"

namespace {

using emscripten::val;

// A copy of the bytes, as a Uint8Array the script owns.
val BytesOf(std::string_view bytes) {
  return val::global("Uint8Array")
      .new_(emscripten::typed_memory_view(bytes.size(),
                                          reinterpret_cast<const unsigned char*>(bytes.data())));
}

// What the page shows for one conversion: the CLI's exit status, standard output and message.
val Outcome(int status, std::string_view code, const std::string& message) {
  val outcome = val::object();
  outcome.set("status", status);
  outcome.set("code", BytesOf(code));
  outcome.set("message", message);
  return outcome;
}

// The lead bytes of a code page as the page offers them: 0 (every byte a character of its
// own) or one of the double-byte ones.
std::optional<quillet::LeadBytes> LeadBytesOf(unsigned codePage) {
  if (codePage == 0) {
    return quillet::LeadBytes();
  }
  return quillet::LeadBytes::ForDoubleByteCodePage(codePage);
}

// The page's options, named as the CLI's: percent, html, lineBreaks ("crlf" or "any"),
// escapeControls, maxPiece (0 for none), trigraphSafe, ascii, prefix ("", "u8", "u", "U",
// "L"), raw, declare (a name, or empty for the bare literal), view and target ("gnu", "msvc",
// "msvc2019", "portable").
quillet::EmbeddingOptions EmbeddingOptionsOf(const val& options) {
  quillet::EmbeddingOptions embedding;
  quillet::ConversionOptions& conversion = embedding.conversion;
  conversion.doublePercent = options["percent"].as<bool>();
  conversion.html = options["html"].as<bool>();
  conversion.lineBreaks = options["lineBreaks"].as<std::string>() == "any"
                              ? quillet::LineBreaks::kAny
                              : quillet::LineBreaks::kCrLf;
  conversion.escapeControls = options["escapeControls"].as<bool>();
  conversion.maxPiece = options["maxPiece"].as<std::size_t>();
  conversion.trigraphSafe = options["trigraphSafe"].as<bool>();
  conversion.ascii = options["ascii"].as<bool>();
  conversion.prefix = quillet::PrefixFromSpelling(options["prefix"].as<std::string>())
                          .value_or(quillet::LiteralPrefix::kNone);
  embedding.raw = options["raw"].as<bool>();
  embedding.declareName = options["declare"].as<std::string>();
  embedding.view = options["view"].as<bool>();
  embedding.target = quillet::TargetFromName(options["target"].as<std::string>())
                         .value_or(quillet::CompilerTarget::kGnu);
  return embedding;
}

// The text as quillet-cli writes it with these options: {status, code, message}.
val Convert(const std::string& text, unsigned codePage, const val& options) {
  const std::optional<quillet::LeadBytes> leadBytes = LeadBytesOf(codePage);
  if (!leadBytes) {
    return Outcome(2, {}, "unknown code page '" + std::to_string(codePage) + "'");
  }
  const quillet::EmbeddingOptions embedding = EmbeddingOptionsOf(options);
  const quillet::Embedding result = quillet::EmbedText(text, *leadBytes, embedding);
  return Outcome(result.status, result.code, result.message);
}

// The bytes that the literals of `code` stand for, as quillet-cli --decode gives them.
val Decode(const std::string& code, unsigned codePage) {
  const std::optional<quillet::LeadBytes> leadBytes = LeadBytesOf(codePage);
  if (!leadBytes) {
    return Outcome(2, {}, "unknown code page '" + std::to_string(codePage) + "'");
  }
  quillet::LiteralDecoder decoder(*leadBytes);
  std::string bytes;
  if (!decoder.Decode(code, bytes) || !decoder.Finish(bytes)) {
    const quillet::LiteralDecoder::Problem& problem = decoder.GetProblem();
    return Outcome(
        1, {},
        std::to_string(problem.line) + ":" + std::to_string(problem.column) + ": " + problem.what);
  }
  return Outcome(0, bytes, {});
}

// Which ways through a text this build has, in the words of the conversion tests' report (whose
// reader in scripts/test splits it at commas): every conversion of the page takes the
// byte-at-a-time path, and the others are not built.
static_assert(quillet::kBuiltScanPaths.size() == 1, "WebAssembly has the byte-at-a-time path");
std::string ScanPaths() {
  std::string report;
  for (const quillet::ScanPath path : quillet::kScanPaths) {
    report += report.empty() ? "" : ", ";
    report += quillet::ScanPathName(path);
    report += path == quillet::kBuiltScanPaths.front()
                  ? " run"
                  : " not built (x86 code; the page is WebAssembly)";
  }
  return report;
}

}  // namespace

EMSCRIPTEN_BINDINGS(quillet) {
  emscripten::function("convert", &Convert);
  emscripten::function("decode", &Decode);
  emscripten::function("scanPaths", &ScanPaths);
}
