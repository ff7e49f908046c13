// FindOnBoundary: a substring search that honours the lead bytes of an ANSI code page. Used by
// the link label, which looks for the placeholder of a registered command, and by the tests.
#pragma once

#include <cstddef>
#include <string_view>

#include "quillet/LeadBytes.h"

namespace quillet {

// The first occurrence of `pattern` at or after `from` that starts on a character boundary, or
// npos; `from` must be a boundary. A match never starts on the trail byte of a double-byte
// character, so the byte after a lead byte is never taken for the start of `pattern`.
[[nodiscard]] std::size_t FindOnBoundary(std::string_view text, std::string_view pattern,
                                         std::size_t from, const LeadBytes& leadBytes);

}  // namespace quillet
