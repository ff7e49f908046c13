// CodeActions: what quillet-lsp offers on a selection or at the cursor: a text made a literal,
// or a literal made text or spelt again, each with the edit that does it.
#pragma once

#include <string_view>
#include <vector>

#include "DocumentStore.h"
#include "Protocol.h"
#include "quillet/Convert.h"

namespace quillet::lsp {

inline constexpr std::string_view kTextToLiteral = "Quillet: text to literal";
inline constexpr std::string_view kTextToRawLiteral = "Quillet: text to raw literal";
inline constexpr std::string_view kLiteralToText = "Quillet: literal to text";
inline constexpr std::string_view kRespellRaw = "Quillet: re-spell as raw literal";
inline constexpr std::string_view kRespellEscaped = "Quillet: re-spell as escaped literal";
inline constexpr std::string_view kRespellMsvc = "Quillet: re-spell for MSVC";

inline constexpr std::string_view kRewriteKind = "refactor.rewrite";
inline constexpr std::string_view kQuickFixKind = "quickfix";

// The edit that puts the literal of `text`, written with `options`, in place of the span; none
// with the problem when the options cannot write it.
[[nodiscard]] std::optional<WorkspaceEdit> TextToLiteralEdit(
    const std::string& uri, const OpenDocument& document, Span span, std::string_view text,
    const CodeOptions& options, PositionEncoding encoding, std::string& problem);

// The actions on the span: those of a literal when it is inside one, those of a text when it
// is a selection outside every literal. `textOptions` are those of "text to literal".
[[nodiscard]] std::vector<CodeAction> CodeActionsAt(const std::string& uri,
                                                    const OpenDocument& document, Span span,
                                                    const CodeOptions& textOptions,
                                                    PositionEncoding encoding);

}  // namespace quillet::lsp
