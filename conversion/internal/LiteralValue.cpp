// LiteralValue: runs of bytes that are themselves are copied whole; a lead byte and, in a raw
// literal, a CR are read with the byte after them.
#include "internal/LiteralValue.h"

#include "internal/SourceCharacter.h"

namespace quillet {

LiteralValue::LiteralValue(const LeadBytes& leadBytes, const ConversionOptions& options,
                           bool raw) noexcept
    : m_steps(LiteralRules::RawBodySteps(leadBytes, options)) {
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    m_copied[byte] = m_steps.RoleOf(byte) == ByteRole::kNone && m_steps.LengthOf(byte) == 1 &&
                     m_steps.SpellingOf(byte)[0] == static_cast<char>(byte) &&
                     !(raw && byte == '\r');
  }
}

std::size_t LiteralValue::Append(std::string_view text, bool textEnds, std::string& out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t end = i;
    while (end < n && m_copied[bytes[end]]) {
      ++end;
    }
    out.append(text.data() + i, end - i);
    i = end;
    if (i == n) {
      break;
    }
    const unsigned char byte = bytes[i];
    const ByteRole role = m_steps.RoleOf(byte);
    if (role != ByteRole::kLeadByte && byte != '\r') {
      out.append(m_steps.SpellingOf(byte).data(), m_steps.LengthOf(byte));
      ++i;
      continue;
    }
    using Kind = SourceCharacter::Kind;
    const SourceCharacter character = ReadSourceCharacter(
        role == ByteRole::kLeadByte ? role : ByteRole::kCarriageReturn, bytes + i, n - i, textEnds);
    switch (character.kind) {
      case Kind::kWait:
        return i;
      case Kind::kLineBreak:
        out.push_back('\n');
        break;
      default:  // a pair, a lone byte or a lone CR: itself
        out.append(text.data() + i, character.length);
        break;
    }
    i += character.length;
  }
  return n;
}

void LiteralValue::Convert(std::string_view piece, std::string& out) {
  m_held.Convert(piece,
                 [&](std::string_view text, bool textEnds) { return Append(text, textEnds, out); });
}

void LiteralValue::Finish(std::string& out) {
  m_held.Finish([&](std::string_view text, bool textEnds) { return Append(text, textEnds, out); });
}

}  // namespace quillet
