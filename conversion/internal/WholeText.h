// WholeText: a whole text escaped into a new string, as MakeLiteral, MakeCppLiteral and
// EscapeForHtml give it.
#pragma once

#include <string>
#include <string_view>

#include "internal/Escaper.h"

namespace quillet {

// `text` escaped, between `open` and `close`: measured, then written into storage of its size.
[[nodiscard]] std::string EscapeWhole(const Escaper& escaper, std::string_view text,
                                      std::string_view open, std::string_view close);

}  // namespace quillet
