// Spellings: every literal comes from the core's Convert, then has its line breaks between
// pieces made the document's.
#include "Spellings.h"

#include <vector>

#include "CommandLine.h"
#include "Messages.h"
#include "quillet/Concatenated.h"
#include "quillet/LiteralRuns.h"
#include "quillet/Utf8.h"

namespace quillet::lsp {
namespace {

bool IsUtf8(std::string_view bytes) {
  Utf8Check check;
  return check.Feed(bytes) && check.Finish();
}

// The line breaks outside the pieces of `code` made the layout's, a trailing one dropped.
std::string Laid(std::string_view code, const Layout& layout) {
  const LiteralRuns found = FindLiteralRuns(code);
  std::string laid;
  laid.reserve(code.size());
  std::size_t at = 0;
  const auto copyBetween = [&](std::size_t end) {
    for (; at < end; ++at) {
      // The CR of a CR LF is skipped and the LF after it writes the layout's break, so both kinds
      // of break come out alike. A CR on its own is copied.
      if (code[at] == '\r' && at + 1 < end && code[at + 1] == '\n') {
        continue;
      }
      if (code[at] == '\n') {
        laid.append(layout.lineBreak);
        laid.append(layout.indent);
      } else {
        laid.push_back(code[at]);
      }
    }
  };
  for (const LiteralPiece& piece : found.pieces) {
    copyBetween(piece.begin);
    // Pieces are copied untouched, because a line break inside a raw piece is part of its value
    // and an indent added there would change it.
    laid.append(code.substr(piece.begin, piece.end - piece.begin));
    at = piece.end;
  }
  copyBetween(code.size());
  // A final LF has just been written as a break plus an indent, so both go together. With a
  // two-space indent, "a" LF "b" LF is laid as "a" LF, two spaces, "b" LF, two spaces, and the
  // last three bytes are dropped.
  const std::string tail = std::string(layout.lineBreak) + std::string(layout.indent);
  if (laid.size() >= tail.size() &&
      laid.compare(laid.size() - tail.size(), tail.size(), tail) == 0) {
    laid.resize(laid.size() - tail.size());
  }
  return laid;
}

// On false, problem holds the message and code may not be used; on true, code holds the new pieces
// after whatever stood there before, which RawSpelt builds on.
bool Embedded(std::string_view text, const CodeOptions& options, std::string& code,
              std::string& problem) {
  const ConvertReport report = ConvertText(text, LeadBytes(), options, code);
  const cli::Said said = cli::SaidOf(report, options, "the text", "");
  if (said.status != 0) {
    problem = said.message;
    return false;
  }
  return true;
}

// A raw literal of the text: its runs of CR in ordinary pieces, the rest in raw ones whose
// LF are the layout's line break.
bool RawSpelt(std::string_view text, const CodeOptions& options, const Layout& layout,
              std::string& code, std::string& problem) {
  // Only what follows differs from the caller's options, so the ordinary pieces keep the same
  // prefix as the raw ones they are joined to.
  CodeOptions ordinary = options;
  ordinary.raw = false;
  // A CR that ends no piece: escaped as \r, with no piece after it.
  ordinary.conversion.lineBreaks = LineBreaks::kCrLf;
  ordinary.conversion.escapeControls = true;
  std::size_t at = 0;
  // The body reads text[at] before any test, so the text must not be empty; SpellText sees to
  // that. Each turn takes the longest run that is all CR or has none: a CR CR LF b becomes a raw
  // piece for a, an ordinary one for both CR, and a raw one for LF b.
  do {
    const bool crs = text[at] == '\r';
    std::size_t end = at;
    while (end < text.size() && (text[end] == '\r') == crs) {
      ++end;
    }
    std::string part;
    if (crs) {
      part.assign(text.substr(at, end - at));
    } else {
      for (const char byte : text.substr(at, end - at)) {
        // Has to happen here, since Laid leaves the inside of a piece alone.
        if (byte == '\n') {
          part.append(layout.lineBreak);
        } else {
          part.push_back(byte);
        }
      }
    }
    if (!code.empty()) {
      code.push_back(' ');
    }
    if (!Embedded(part, crs ? ordinary : options, code, problem)) {
      return false;
    }
    at = end;
  } while (at < text.size());
  return true;
}

}  // namespace

std::optional<CodeOptions> ReadTextOptions(std::string_view words, std::string& problem) {
  std::vector<std::string> arguments = {"quillet-lsp"};
  const std::string all = Concatenated({kDefaultTextOptions, " ", words});
  std::size_t at = 0;
  while ((at = all.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
    // Words are split at white space only, with no quoting, so a value cannot contain a space. The
    // last word has no white space after it, hence the limit to the size.
    const std::size_t end = std::min(all.find_first_of(" \t\r\n", at), all.size());
    arguments.push_back(all.substr(at, end - at));
    at = end;
  }
  // Filled only once arguments is complete: the pointers lead into its strings, which could move
  // while the vector still grows.
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) {
    argv.push_back(argument.c_str());
  }
  const cli::CommandLine commandLine =
      cli::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (commandLine.outcome == cli::CommandLine::Outcome::kUsageError) {
    problem = commandLine.problem;
    return std::nullopt;
  }
  // These command lines are valid for the parser but mean something other than turning an editor's
  // text into code, so they are refused separately from usage errors.
  if (commandLine.outcome != cli::CommandLine::Outcome::kConvert || !commandLine.input.empty() ||
      !commandLine.output.empty() || commandLine.codePageGiven) {
    problem =
        "the options of a conversion are taken, without files, --decode or --codepage "
        "(an editor's text is UTF-8)";
    return std::nullopt;
  }
  return commandLine.code;
}

std::optional<std::string> SpellText(std::string_view text, const CodeOptions& options,
                                     const Layout& layout, std::string& problem) {
  std::string code;
  // RawSpelt converts run by run and joins the results, so a declared name would be repeated for
  // each run. Such a text, like an empty one, is converted whole.
  const bool spelt = options.raw && options.declareName.empty() && !text.empty()
                         ? RawSpelt(text, options, layout, code, problem)
                         : Embedded(text, options, code, problem);
  if (!spelt) {
    return std::nullopt;
  }
  return Laid(code, layout);
}

std::optional<std::string> Respell(const LiteralValue& value, Respelling form,
                                   const Layout& layout) {
  CodeOptions options;
  options.conversion.lineBreaks = LineBreaks::kAny;
  options.conversion.escapeControls = true;
  options.conversion.trigraphSafe = true;
  options.conversion.prefix = value.prefix;
  // Bytes that are no UTF-8 could stand in no document: written as octal escapes.
  options.conversion.ascii = value.prefix == LiteralPrefix::kNone && !IsUtf8(value.bytes);
  options.raw = form == Respelling::kRaw;
  if (form == Respelling::kMsvc) {
    options.target = CompilerTarget::kMsvc;
  }
  std::string problem;
  std::optional<std::string> code = SpellText(value.bytes, options, layout, problem);
  if (!code) {
    return std::nullopt;
  }
  // The spelling is trusted only if it decodes to the same bytes. The prefix is compared apart
  // from them, since the decoded bytes do not show it.
  const std::optional<std::string> readBack = DecodeLiteral(*code);
  const LiteralRuns found = FindLiteralRuns(*code);
  if (!readBack || *readBack != value.bytes || found.pieces.empty() ||
      found.pieces.front().prefix != value.prefix) {
    return std::nullopt;
  }
  return code;
}

std::optional<std::string> TextOf(const LiteralValue& value, std::string_view lineBreak) {
  if (!IsUtf8(value.bytes)) {
    return std::nullopt;
  }
  const std::string_view bytes = value.bytes;
  // Each CR or LF found must begin a whole line break, which is then stepped over, so lineBreak
  // must not be empty. With CR LF as the break, a CR LF b LF passes at offset 1 and fails at
  // offset 4, where the LF stands alone.
  for (std::size_t at = bytes.find_first_of("\r\n"); at != std::string_view::npos;
       at = bytes.find_first_of("\r\n", at + lineBreak.size())) {
    if (bytes.substr(at, lineBreak.size()) != lineBreak) {
      return std::nullopt;
    }
  }
  return value.bytes;
}

}  // namespace quillet::lsp
