// Binding: the conversion core as the page's script calls it, through embind, with the options
// as quillet-cli's words. Texts come in and go out as bytes (Uint8Array), never as JavaScript
// strings, so that a file's bytes and a literal in a double-byte code page pass unchanged.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BrowserCodePage.h"
#include "CommandLine.h"
#include "Messages.h"
#include "quillet/Convert.h"
#include "quillet/Decoding.h"
#include "quillet/VectorPaths.h"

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

// The page's options as quillet-cli's words, which it also shows as the same command: read
// by the CLI's own reader, so that the page takes, and refuses, what the CLI does.
quillet::cli::CommandLine CommandLineOf(const val& words) {
  std::vector<std::string> arguments = {"quillet-cli"};
  for (std::string& word : emscripten::vecFromJSArray<std::string>(words)) {
    arguments.push_back(std::move(word));
  }
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(argument.c_str());
  }
  return quillet::cli::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The text as quillet-cli writes it with these words: {status, code, message}. A Unicode
// literal of a code page's text takes the characters as the browser maps them, where
// quillet-cli takes the system's mapping; a code page the browser has none for is refused as
// the CLI refuses one its system lacks.
val Convert(const std::string& text, const val& words) {
  const quillet::cli::CommandLine commandLine = CommandLineOf(words);
  if (commandLine.outcome != quillet::cli::CommandLine::Outcome::kConvert) {
    return Outcome(2, {}, commandLine.problem);
  }
  std::unique_ptr<quillet::web::BrowserCodePage> codePage;
  if (commandLine.codePageGiven &&
      quillet::EncodingOf(commandLine.code.conversion.prefix).readsUtf8) {
    std::string problem;
    codePage =
        quillet::web::OpenBrowserCodePage(commandLine.codePage, commandLine.leadBytes, problem);
    if (!codePage) {
      return Outcome(2, {}, problem);
    }
  }
  // A double-byte character the browser's code page lacks is spelled as the CLI spells one
  // its system lacks.
  quillet::LeadBytes leadBytes = commandLine.leadBytes;
  if (quillet::AsksWhichPairsAreCharacters(commandLine.code, leadBytes)) {
    std::string problem;
    if (const auto browser =
            quillet::web::OpenBrowserCodePage(commandLine.codePage, leadBytes, problem)) {
      leadBytes = quillet::WithCharactersOf(leadBytes, *browser);
    }
  }
  std::string code;
  const quillet::ConvertReport report =
      quillet::ConvertText(text, leadBytes, commandLine.code, code, codePage.get());
  const quillet::cli::Said said = quillet::cli::SaidOf(report, commandLine.code, "the text", "");
  return Outcome(said.status, said.status == 0 ? code : std::string(), said.message);
}

// The bytes that the literals of `code` stand for, as quillet-cli --decode with these words
// gives them. The browser writes no code page, so a Unicode literal's text, which the CLI
// writes in the code page given, is refused with one.
val Decode(const std::string& code, const val& words) {
  const quillet::cli::CommandLine commandLine = CommandLineOf(words);
  if (commandLine.outcome != quillet::cli::CommandLine::Outcome::kDecode) {
    return Outcome(2, {}, commandLine.problem);
  }
  const quillet::DecodeOptions options{commandLine.leadBytes, commandLine.codePageGiven};
  std::string bytes;
  const quillet::DecodeReport report = quillet::DecodeText(code, options, bytes);
  const std::string number = std::to_string(commandLine.codePage);
  const quillet::cli::Said said = quillet::cli::SaidOf(
      report, "",
      {2, "the literal is Unicode, whose text --codepage=" + number + " writes in code page " +
              number +
              "; this browser writes no code page, so the page gives it only as UTF-8, with "
              "code page 0"});
  return Outcome(said.status, said.status == 0 ? bytes : std::string(), said.message);
}

// Which ways through a text this build has, in the words of the conversion tests' report (whose
// reader in scripts/test splits it at commas): every conversion of the page takes the
// byte-at-a-time path, and the others are not built.
static_assert(quillet::kBuiltVectorPaths.size() == 1, "WebAssembly has the byte-at-a-time path");
std::string VectorPaths() {
  std::string report;
  for (const quillet::VectorPath path : quillet::kVectorPaths) {
    report += report.empty() ? "" : ", ";
    report += quillet::VectorPathName(path);
    report += path == quillet::kBuiltVectorPaths.front()
                  ? " run"
                  : " not built (x86 code; the page is WebAssembly)";
  }
  return report;
}

// The label of the browser's decoder of each code page the page reads, by its number: the boxes
// show a file's text and a result with the decoders the core reads a file's characters with.
val DecoderLabels() {
  val labels = val::object();
  for (const quillet::web::BrowserEncoding& encoding : quillet::web::BrowserEncodings()) {
    labels.set(encoding.codePage, std::string(encoding.label));
  }
  return labels;
}

}  // namespace

EMSCRIPTEN_BINDINGS(quillet) {
  emscripten::function("convert", &Convert);
  emscripten::function("decode", &Decode);
  emscripten::function("scanPaths", &VectorPaths);
  emscripten::function("decoderLabels", &DecoderLabels);
}
