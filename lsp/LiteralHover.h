// LiteralHover: what the hover on a literal says: the text it stands for, its size as the
// compiler counts it, and its pieces.
#pragma once

#include <optional>

#include "DocumentStore.h"
#include "Protocol.h"

namespace quillet::lsp {

// At most this many characters of the text are shown.
inline constexpr std::size_t kHoverCharacters = 300;

// The hover of the run at the offset; none outside a run, or on one the decoder refuses.
[[nodiscard]] std::optional<Hover> LiteralHover(const OpenDocument& document, std::size_t offset,
                                                PositionEncoding encoding);

}  // namespace quillet::lsp
