// LiteralValue: runs of bytes that are themselves are copied whole, their ends found by the
// vector finder; a lead byte and, in a raw literal, a CR are read with the byte after them.
#include "internal/LiteralValue.h"

#include "internal/SourceCharacter.h"

namespace quillet {

namespace {

// A raw literal's CR is spelled as itself but still left out, so that a run stops there and the
// byte after it can be looked at.
std::array<bool, 256> CopiedOf(const LiteralRules& steps, bool raw) {
  std::array<bool, 256> copied{};
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    copied[byte] = steps.SpellsAsItself(byte) && !(raw && byte == '\r');
  }
  return copied;
}

std::array<bool, 256> AllBut(const std::array<bool, 256>& bytes) {
  std::array<bool, 256> others{};
  for (unsigned value = 0; value < 256; ++value) {
    others[value] = !bytes[value];
  }
  return others;
}

}  // namespace

// Each member is built from the one before it, so their order of declaration in the class must
// stay as it is.
LiteralValue::LiteralValue(const LeadBytes& leadBytes, const ConversionOptions& options,
                           bool raw) noexcept
    : m_steps(LiteralRules::RawBodySteps(leadBytes, options)),
      m_copied(CopiedOf(m_steps, raw)),
      m_runEnds(AllBut(m_copied), false) {}

// Returns how many bytes of the text were used up; fewer than its size means that the rest must
// come again with more text after it.
std::size_t LiteralValue::Append(std::string_view text, bool textEnds, std::string& out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  m_runEnds.StartText();
  while (i < n) {
    std::size_t end = i;
    while (end < n && m_copied[bytes[end]]) {
      // The loop tests the byte at the returned position again, so a run goes on if the finder
      // stops at a byte that is copied.
      end = m_runEnds.RunEnd(bytes, end + 1, n);
    }
    out.append(text.data() + i, end - i);
    i = end;
    if (i == n) {
      break;
    }
    const unsigned char byte = bytes[i];
    const ByteRole role = m_steps.RoleOf(byte);
    // A CR gets this far only in a raw literal; elsewhere it is part of a run. What passes here is
    // a byte respelled by the percent or HTML step.
    if (role != ByteRole::kLeadByte && byte != '\r') {
      out.append(m_steps.SpellingOf(byte).data(), m_steps.LengthOf(byte));
      ++i;
      continue;
    }
    using Kind = SourceCharacter::Kind;
    // These steps give a CR no role of its own, so the role is passed by hand.
    const SourceCharacter character = ReadSourceCharacter(
        role == ByteRole::kLeadByte ? role : ByteRole::kCarriageReturn, bytes + i, n - i, textEnds);
    switch (character.kind) {
      case Kind::kWait:
        return i;
      case Kind::kLineBreak:
        out.push_back('\n');
        break;
      default:  // a pair, a lone byte or a lone CR: itself
        // A pair is copied whole, so a trail byte equal to '<' does not become &lt;.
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
