// SourceCharacter: the one reader of the characters that take more than their first byte to
// know: a double-byte character, a line break, a UTF-8 character. Both the literal's writer and
// the raw literal's read the text through it, each spelling what it gives in its own way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "internal/LiteralRules.h"
#include "quillet/Utf8.h"

namespace quillet {

struct SourceCharacter {
  enum class Kind : std::uint8_t {
    kWait,       // the next byte, which the text has not given yet, decides what this is
    kPair,       // a lead byte and its trail
    kLoneByte,   // a byte that starts no whole character: a lead byte that ends the text, or
                 // a byte that starts no character of UTF-8
    kLineBreak,  // CR LF
    kLoneCr,     // a CR that starts no line break
    kLineFeed,   // an LF
    kUtf8,       // a character of UTF-8 of more than one byte, `codePoint`
  };
  Kind kind;
  std::uint8_t length;  // its bytes
  char32_t codePoint = 0;
};

// The character at `bytes`, whose first byte has `role` (kLeadByte, kCarriageReturn, kLineFeed
// or kUtf8); `available` bytes, at least one, are at hand, and `textEnds` when no more follow.
[[nodiscard]] inline SourceCharacter ReadSourceCharacter(ByteRole role, const unsigned char* bytes,
                                                         std::size_t available,
                                                         bool textEnds) noexcept {
  using Kind = SourceCharacter::Kind;
  const bool last = available == 1;
  switch (role) {
    case ByteRole::kLeadByte:
      if (last) {
        return {textEnds ? Kind::kLoneByte : Kind::kWait, 1};
      }
      return {Kind::kPair, 2};
    case ByteRole::kCarriageReturn:
      if (last && !textEnds) {
        return {Kind::kWait, 1};
      }
      return !last && bytes[1] == '\n' ? SourceCharacter{Kind::kLineBreak, 2}
                                       : SourceCharacter{Kind::kLoneCr, 1};
    case ByteRole::kLineFeed:
      return {Kind::kLineFeed, 1};
    default: {
      const Utf8Character character = ReadUtf8(bytes, available);
      if (character.kind == Utf8Character::Kind::kCut && !textEnds) {
        return {Kind::kWait, 1};
      }
      if (character.kind != Utf8Character::Kind::kCharacter) {
        return {Kind::kLoneByte, 1};
      }
      return {Kind::kUtf8, static_cast<std::uint8_t>(character.length), character.codePoint};
    }
  }
}

}  // namespace quillet
