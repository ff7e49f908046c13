// ReplaceAll: the search-and-replace that the conversion steps are stated in, for the tests'
// reference steps; the converter's own passes give the same bytes in one go.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "quillet/LeadBytes.h"

namespace quillet {

// Replaces every occurrence of `pattern` in `text` by `replacement`; returns how many.
// Matches start only on a character boundary and are taken left to right without overlap;
// inserted text is never searched again. An empty pattern matches nothing.
//
// The text grows at most once: the new text is sized exactly, built, then swapped in, so
// on std::bad_alloc `text` is left as it was.
std::size_t ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement,
                       const LeadBytes& leadBytes);

}  // namespace quillet
