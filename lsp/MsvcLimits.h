// MsvcLimits: the warnings of literals MSVC refuses and other compilers take without a word: a
// piece over 16,380 bytes (C2026) and a literal over 65,535 bytes (C1091, Visual Studio 2019
// and before).
#pragma once

#include <vector>

#include "DocumentStore.h"
#include "Protocol.h"

namespace quillet::lsp {

inline constexpr std::string_view kPieceLimitCode = "C2026";
inline constexpr std::string_view kLiteralLimitCode = "C1091";

// The warnings of one run; none for a run the decoder refuses.
[[nodiscard]] std::vector<Diagnostic> MsvcDiagnostics(const OpenDocument& document,
                                                      const LiteralRun& run,
                                                      PositionEncoding encoding);
// The warnings of every run of the document.
[[nodiscard]] std::vector<Diagnostic> MsvcDiagnostics(const OpenDocument& document,
                                                      PositionEncoding encoding);

}  // namespace quillet::lsp
