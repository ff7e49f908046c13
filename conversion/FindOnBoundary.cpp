// FindOnBoundary: byte search for candidates, boundary walk only in double-byte code pages.
#include "quillet/FindOnBoundary.h"

namespace quillet {

// The byte search finds candidates quickly; in a double-byte code page the boundaries are
// walked up to each candidate to reject those on a trail byte.
std::size_t FindOnBoundary(std::string_view text, std::string_view pattern, std::size_t from,
                           const LeadBytes& leadBytes) {
  for (;;) {
    const std::size_t candidate = text.find(pattern, from);
    if (candidate == std::string_view::npos || !leadBytes.HasLeadBytes()) {
      return candidate;
    }
    std::size_t boundary = from;
    while (boundary < candidate) {
      boundary += leadBytes.IsLeadByte(static_cast<unsigned char>(text[boundary])) ? 2 : 1;
    }
    if (boundary == candidate) {
      return candidate;
    }
    from = boundary;  // the candidate was a trail byte; the next character starts here
  }
}

}  // namespace quillet
