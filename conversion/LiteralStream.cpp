// LiteralStream: each piece goes through the Escaper; the held-back byte is settled first,
// together with the first byte of the next piece.
#include "LiteralStream.h"

#include "internal/Escaper.h"

namespace quillet {

struct LiteralStream::Conversion {
  Escaper escaper;
  Escaper::State state;
};

LiteralStream::LiteralStream(const LeadBytes& leadBytes, const ConversionOptions& options)
    : m_conversion(std::make_unique<Conversion>(Conversion{Escaper(leadBytes, options), {}})) {}

LiteralStream::~LiteralStream() = default;

bool LiteralStream::WroteRawControl() const noexcept { return m_conversion->state.wroteRawControl; }

void LiteralStream::OpenOnce(std::string& out) {
  if (!m_opened) {
    out.push_back('"');
    m_opened = true;
  }
}

void LiteralStream::Convert(std::string_view piece, std::string& out) {
  OpenOnce(out);
  if (piece.empty()) {
    return;
  }
  if (m_holdsByte) {
    // With its next byte known, the held byte is always settled; so is that next byte,
    // unless it is itself a lead byte or CR, which then stays first in the piece.
    const char pair[2] = {m_heldByte, piece.front()};
    const std::size_t settled =
        m_conversion->escaper.Append({pair, 2}, false, out, m_conversion->state);
    piece.remove_prefix(settled - 1);
    m_holdsByte = false;
  }
  const std::size_t settled = m_conversion->escaper.Append(piece, false, out, m_conversion->state);
  if (settled < piece.size()) {
    m_heldByte = piece[settled];
    m_holdsByte = true;
  }
}

void LiteralStream::Finish(std::string& out) {
  OpenOnce(out);
  if (m_holdsByte) {
    m_conversion->escaper.Append({&m_heldByte, 1}, true, out, m_conversion->state);
    m_holdsByte = false;
  }
  out.push_back('"');
}

}  // namespace quillet
