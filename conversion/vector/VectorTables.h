// VectorTables: the tables of every vector path, each made from the one LiteralRules: what the
// finders mark and count, and what the walk of the marks writes for a marked byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "internal/LiteralRules.h"
#include "vector/ByteScan.h"

namespace quillet {

// Whether the vector paths take these rules at all: they copy double-byte characters as they
// are, in runs that a piece limit would count as bytes of their own.
[[nodiscard]] bool VectorPathsTake(const LiteralRules& rules) noexcept;

// What the finders mark and count: each byte's growth, the bytes that must go through the
// Escaper's step, and CR LF as one character.
[[nodiscard]] FinderRules FinderRulesOf(const LiteralRules& rules) noexcept;

// Whether the finders' counts give the escaped size: not when a ? is spelled by the one before
// it, nor when a UTF-8 character is read whole, which the counts do not see.
[[nodiscard]] bool CountsGiveSize(const LiteralRules& rules, const ByteScan& scan) noexcept;

// What the walk of the marks writes for a marked byte, found by the byte and, from 256 up, by
// the byte followed by LF, so that a line break needs no branch of its own: the padded
// spelling, its length, and how many bytes of the text it stands for; length 0 for the bytes
// that go through the Escaper's step.
struct alignas(16) MarkedSpelling {  // sixteen bytes, so that an entry is found by a shift
  Spelling spelling;
  std::uint8_t length;
  std::uint8_t sourceBytes;
  bool endsPiece;  // a line break's, which closes the piece and opens the next
};
using MarkedSpellings = std::array<MarkedSpelling, 512>;
[[nodiscard]] MarkedSpellings MarkedSpellingsOf(const LiteralRules& rules) noexcept;

}  // namespace quillet
