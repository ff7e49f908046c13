// LiteralStream: each piece goes through the Escaper; the held-back bytes are settled first,
// together with the first bytes of the next piece.
#include "LiteralStream.h"

#include <algorithm>
#include <cstring>

#include "internal/Escaper.h"

namespace quillet {

struct LiteralStream::Conversion {
  Escaper escaper;
  Escaper::State state;
  LiteralPrefix prefix;
};

LiteralStream::LiteralStream(const LeadBytes& leadBytes, const ConversionOptions& options)
    : m_conversion(std::make_unique<Conversion>(
          Conversion{Escaper(leadBytes, options), {}, options.prefix})) {}

LiteralStream::~LiteralStream() = default;

bool LiteralStream::WroteRawControl() const noexcept { return m_conversion->state.wroteRawControl; }

void LiteralStream::OpenOnce(std::string& out) {
  if (!m_opened) {
    out += PrefixSpelling(m_conversion->prefix);
    out.push_back('"');
    m_opened = true;
  }
}

void LiteralStream::Convert(std::string_view piece, std::string& out) {
  OpenOnce(out);
  if (piece.empty()) {
    return;
  }
  Escaper& escaper = m_conversion->escaper;
  Escaper::State& state = m_conversion->state;
  if (m_heldSize != 0) {
    // The held character is whole with at most kMaxHeld more bytes, and is then settled; so
    // are the bytes taken after it, unless the last of them starts a character that waits.
    char joined[2 * kMaxHeld];
    const std::size_t taken = std::min(piece.size(), kMaxHeld);
    std::memcpy(joined, m_held, m_heldSize);
    std::memcpy(joined + m_heldSize, piece.data(), taken);
    const std::size_t settled = escaper.Append({joined, m_heldSize + taken}, false, out, state);
    if (settled < m_heldSize) {
      // Still not whole: the piece was too short, and is held with it.
      std::memmove(m_held, joined + settled, m_heldSize + taken - settled);
      m_heldSize += taken - settled;
      return;
    }
    piece.remove_prefix(settled - m_heldSize);
    m_heldSize = 0;
  }
  const std::size_t settled = escaper.Append(piece, false, out, state);
  m_heldSize = piece.size() - settled;
  std::memcpy(m_held, piece.data() + settled, m_heldSize);
}

void LiteralStream::Finish(std::string& out) {
  OpenOnce(out);
  if (m_heldSize != 0) {
    m_conversion->escaper.Append({m_held, m_heldSize}, true, out, m_conversion->state);
    m_heldSize = 0;
  }
  out.push_back('"');
}

}  // namespace quillet
