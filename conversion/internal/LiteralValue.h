// LiteralValue: the bytes that the literal of a text stands for, made from the text itself, as
// the text comes in pieces: what an array holds in place of the literal, and what a literal's
// length is counted from, with no literal written and read back. Used by Convert.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "internal/LiteralRules.h"
#include "quillet/ConversionOptions.h"
#include "quillet/HeldCharacter.h"
#include "quillet/LeadBytes.h"
#include "vector/RunEnds.h"

namespace quillet {

// The text with the percent and HTML steps the options ask for, which no double-byte character's
// trail takes; in a raw literal each CR LF is an LF, as compilers read a line break in a raw
// piece. Every other escape a literal writes stands for the byte it escapes.
class LiteralValue {
 public:
  LiteralValue(const LeadBytes& leadBytes, const ConversionOptions& options, bool raw) noexcept;

  // Appends the value of what `piece` settles: all but a lead byte, or in a raw literal a CR,
  // at its end.
  void Convert(std::string_view piece, std::string& out);
  // Appends the rest of the value.
  void Finish(std::string& out);

 private:
  std::size_t Append(std::string_view text, bool textEnds, std::string& out);

  LiteralRules m_steps;
  // A byte that is itself in the value; in a raw literal, a CR is read with the byte after it.
  std::array<bool, 256> m_copied{};
  RunEnds m_runEnds;  // of the runs of bytes copied
  HeldCharacter m_held;
};

}  // namespace quillet
