// LiteralStream: each piece goes through the Escaper; the held-back bytes are settled first,
// together with the first bytes of the next piece.
#include "internal/LiteralStream.h"

#include "internal/Escaper.h"
#include "quillet/HeldCharacter.h"

namespace quillet {

// Keeps the escaper's state beside it, so that it carries over from one Append to the next across
// pieces.
struct LiteralStream::Conversion {
  Escaper escaper;
  Escaper::State state;
  LiteralPrefix prefix;
  HeldCharacter held;

  // The count returned goes back to `held`, which calls this through the lambdas in Convert and
  // Finish.
  std::size_t Append(std::string_view text, bool textEnds, std::string& out) {
    return escaper.Append(text, textEnds, out, state);
  }
};

LiteralStream::LiteralStream(const LeadBytes& leadBytes, const ConversionOptions& options)
    : m_conversion(std::make_unique<Conversion>(
          Conversion{Escaper(leadBytes, options), {}, options.prefix, {}})) {}

LiteralStream::~LiteralStream() = default;

bool LiteralStream::WroteUnescapedControl() const noexcept {
  return m_conversion->state.wroteUnescapedControl;
}

// Finish calls this too, so a stream given no piece still yields an opened and closed literal.
void LiteralStream::OpenOnce(std::string& out) {
  if (!m_opened) {
    out += EncodingOf(m_conversion->prefix).spelling;
    out.push_back('"');
    m_opened = true;
  }
}

void LiteralStream::Convert(std::string_view piece, std::string& out) {
  OpenOnce(out);
  m_conversion->held.Convert(piece, [&](std::string_view text, bool textEnds) {
    return m_conversion->Append(text, textEnds, out);
  });
}

// Must come last: m_opened stays set, so a later Convert would write after the closing quote.
void LiteralStream::Finish(std::string& out) {
  OpenOnce(out);
  // Held-back bytes go out before the closing quote, or they would land outside the literal.
  m_conversion->held.Finish([&](std::string_view text, bool textEnds) {
    return m_conversion->Append(text, textEnds, out);
  });
  out.push_back('"');
}

}  // namespace quillet
