// CodeActions: every action is made whole, its edit included, so that no client needs to
// resolve it.
#include "CodeActions.h"

#include "MsvcLimits.h"
#include "Spellings.h"

namespace quillet::lsp {
namespace {

// Turns a span of an open document into the edits offered for it. The span is looked up among the
// document's literal runs. Inside a run, the run is decoded once and its value becomes plain text
// or another spelling, each edit replacing the run; outside, a non-empty selection is spelt as a
// literal. A form that cannot be written leaves out its own action and no other. The document
// itself is only read here: changes leave as edits with ranges in the client's encoding.
Layout LayoutAt(const OpenDocument& document, std::size_t offset) {
  return {document.Text().LineBreak(), document.Text().IndentAt(offset)};
}

WorkspaceEdit Replacing(const std::string& uri, const OpenDocument& document, Span span,
                        std::string text, PositionEncoding encoding) {
  return {uri, {{document.Text().RangeOf(span, encoding), std::move(text)}}};
}

}  // namespace

std::optional<WorkspaceEdit> TextToLiteralEdit(const std::string& uri, const OpenDocument& document,
                                               Span span, std::string_view text,
                                               const CodeOptions& options,
                                               PositionEncoding encoding, std::string& problem) {
  std::optional<std::string> literal =
      SpellText(text, options, LayoutAt(document, span.begin), problem);
  if (!literal) {
    return std::nullopt;
  }
  return Replacing(uri, document, span, std::move(*literal), encoding);
}

std::vector<CodeAction> CodeActionsAt(const std::string& uri, const OpenDocument& document,
                                      Span span, const CodeOptions& textOptions,
                                      PositionEncoding encoding) {
  std::vector<CodeAction> actions;
  const LiteralIndex& literals = document.Literals();
  const LiteralRun* run = literals.RunHolding(span);
  if (run == nullptr) {
    // A cursor outside every literal has no text to offer anything on. A selection that crosses a
    // literal's edge also comes here, since a run must hold the whole span, and its quotes are
    // then part of the text to spell.
    if (span.begin == span.end) {
      return actions;
    }
    const std::string_view text =
        std::string_view(document.Text().Text()).substr(span.begin, span.end - span.begin);
    CodeOptions rawOptions = textOptions;
    rawOptions.raw = true;
    for (const auto& [title, options] :
         {std::pair{kTextToLiteral, textOptions}, std::pair{kTextToRawLiteral, rawOptions}}) {
      // The problem is dropped: an action the options cannot write is simply not offered.
      std::string problem;
      std::optional<WorkspaceEdit> edit =
          TextToLiteralEdit(uri, document, span, text, options, encoding, problem);
      if (edit) {
        actions.push_back({std::string(title), std::string(kRewriteKind), std::move(*edit), {}});
      }
    }
    return actions;
  }
  const std::optional<LiteralValue> value = literals.ValueOf(*run);
  if (!value) {
    return actions;
  }
  // The edits replace the run from its first piece to its last, even when the selection covers
  // only a part of it.
  const Span runSpan{run->begin, run->end};
  const Layout layout = LayoutAt(document, run->begin);
  if (std::optional<std::string> text = TextOf(*value, layout.lineBreak)) {
    actions.push_back({std::string(kLiteralToText),
                       std::string(kRewriteKind),
                       Replacing(uri, document, runSpan, std::move(*text), encoding),
                       {}});
  }
  // Only C2026 warnings are kept: a C1091 warning on the same run does not turn the re-spelling
  // into a quick fix.
  std::vector<Diagnostic> pieceWarnings;
  for (Diagnostic& diagnostic : MsvcDiagnostics(document, *run, encoding)) {
    if (diagnostic.code == kPieceLimitCode) {
      pieceWarnings.push_back(std::move(diagnostic));
    }
  }
  for (const auto& [title, form] :
       {std::pair{kRespellRaw, Respelling::kRaw}, std::pair{kRespellEscaped, Respelling::kEscaped},
        std::pair{kRespellMsvc, Respelling::kMsvc}}) {
    std::optional<std::string> code = Respell(*value, form, layout);
    if (!code) {
      continue;
    }
    CodeAction action{std::string(title),
                      std::string(kRewriteKind),
                      Replacing(uri, document, runSpan, std::move(*code), encoding),
                      {}};
    // Carrying the warnings also makes ToJson mark the action as preferred. The raw and escaped
    // forms stay plain rewrites, whatever the warnings.
    if (form == Respelling::kMsvc && !pieceWarnings.empty()) {
      action.kind = kQuickFixKind;
      action.diagnostics = pieceWarnings;
    }
    actions.push_back(std::move(action));
  }
  return actions;
}

}  // namespace quillet::lsp
