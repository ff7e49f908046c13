// SourceCharacter: the one reader of the characters that take more than their first byte to
// know: a double-byte character, a line break, a UTF-8 character; and the one speller of what it
// gives, as an ordinary literal writes it. Both the literal's writer and the raw literal's read
// the text through it; the raw one keeps in its raw pieces what the speller copies.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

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

// A character's spelling in an ordinary piece under `rules`.
struct CharacterSpelling {
  std::string_view text;
  bool endsPiece;  // a line break, with the piece break after its escape
  bool copied;     // the character's own bytes
  bool unescaped;  // a control byte that goes out as it is
};

// The spelling of `character`, read at `bytes`; an escape made for it is written in `buffer`,
// which holds kSpellingSize + 2 bytes.
[[nodiscard]] inline CharacterSpelling SpellCharacter(const LiteralRules& rules,
                                                      const SourceCharacter& character,
                                                      const unsigned char* bytes,
                                                      char* buffer) noexcept {
  using Kind = SourceCharacter::Kind;
  const std::string_view own(reinterpret_cast<const char*>(bytes), character.length);
  switch (character.kind) {
    case Kind::kPair:
      if (rules.SpellsPairInOctal(bytes[0], bytes[1])) {
        PutOctal(bytes[0], buffer);
        PutOctal(bytes[1], buffer + 4);
        return {{buffer, 8}, false, false, false};
      }
      // Whatever the trail byte is, it is part of the character and passes through.
      return {own, false, true, false};
    case Kind::kLoneByte: {
      const std::size_t length = rules.LoneByteLength();
      return {{rules.SpellingOf(bytes[0]).data(), length}, false, length == 1, false};
    }
    case Kind::kLineBreak:
      return {kEscapedLineBreak, true, false, false};
    case Kind::kLoneCr: {
      const LiteralRules::LoneCarriageReturn cr = rules.LoneCr();
      std::copy(cr.spelling.begin(), cr.spelling.end(), buffer);
      return {{buffer, cr.length}, cr.endsPiece, cr.unescaped, cr.unescaped};
    }
    case Kind::kLineFeed:
      return {kEscapedLoneLineFeed, true, false, false};
    case Kind::kUtf8:
      if (rules.SpellsUniversalNames()) {
        return {{buffer, PutUniversalName(character.codePoint, buffer)}, false, false, false};
      }
      return {own, false, true, false};
    case Kind::kWait:
      break;
  }
  return {{}, false, false, false};
}

}  // namespace quillet
