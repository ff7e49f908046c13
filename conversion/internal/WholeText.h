// WholeText: a whole text escaped into a new string, as MakeLiteral, MakeCppLiteral and
// EscapeForHtml give it.
#pragma once

#include <string>
#include <string_view>

#include "Escaper.h"

namespace quillet {

// `text` escaped, between `open` and `close`. Where the AVX-512 writer takes the rules, a long
// text is written with no measuring pass first, into storage of a guessed size, as far as that
// surely holds; only the rest is measured.
[[nodiscard]] std::string EscapeWhole(const Escaper& escaper, std::string_view text,
                                      std::string_view open, std::string_view close);

}  // namespace quillet
