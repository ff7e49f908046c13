// LeadBytes: which bytes of an ANSI code page start a double-byte character. Every
// conversion operation takes one; the Windows program builds it once from the system.
#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <optional>

namespace quillet {

// A lead byte and the byte after it, whatever its value, form one character; every other
// byte is a character of its own. Bytes below 0x80 are never lead bytes: ASCII is
// single-byte in every ANSI code page, and the conversion relies on it, since the bytes it
// inserts must stay characters of their own.
class LeadBytes {
 public:
  // At most this many bytes of range pairs are read: five ranges and the 0,0 pair.
  static constexpr int kMaxRangeBytes = 12;

  // A single-byte code page, such as 1252: no lead bytes.
  constexpr LeadBytes() noexcept = default;

  // The lead bytes of inclusive ranges given as pairs of first and last byte, as the system
  // reports them for a code page: a 0,0 pair ends the list, and at most kMaxRangeBytes are
  // read, so a full array without the end pair is read no further.
  [[nodiscard]] static LeadBytes FromRangePairs(const unsigned char* pairs) noexcept;

  // The lead bytes of a double-byte code page of the code page table; nothing for any other.
  [[nodiscard]] static std::optional<LeadBytes> ForDoubleByteCodePage(unsigned codePage) noexcept;

  [[nodiscard]] bool IsLeadByte(unsigned char byte) const noexcept { return m_isLead[byte]; }

  // The pairs that the code page has as characters, by lead byte less 0x80 and trail byte,
  // as the system says (WithCharactersOf); a compiler reading the code page refuses the others.
  using Characters = std::bitset<0x8000>;
  [[nodiscard]] static std::size_t PairIndex(unsigned char lead, unsigned char trail) noexcept {
    return static_cast<std::size_t>(lead - 0x80) << 8 | trail;
  }
  // These lead bytes, knowing which pairs are characters.
  [[nodiscard]] LeadBytes WithCharacters(std::shared_ptr<const Characters> characters) const {
    LeadBytes known = *this;
    known.m_characters = std::move(characters);
    return known;
  }
  // Whether a lead byte and a trail form a character of the code page: every pair does, unless
  // the lead bytes know their characters.
  [[nodiscard]] bool IsCharacter(unsigned char lead, unsigned char trail) const noexcept {
    return !m_characters || (*m_characters)[PairIndex(lead, trail)];
  }

  // True when some byte is a lead byte; a single-byte code page may take faster paths.
  [[nodiscard]] bool HasLeadBytes() const noexcept { return m_hasLeadBytes; }

  friend bool operator==(const LeadBytes&, const LeadBytes&) = default;

 private:
  std::array<bool, 256> m_isLead{};
  bool m_hasLeadBytes = false;
  std::shared_ptr<const Characters> m_characters;  // none: every pair is a character
};

}  // namespace quillet
