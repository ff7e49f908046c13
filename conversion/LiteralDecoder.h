// LiteralDecoder: the way back, from C++ narrow string literal pieces to the bytes they denote,
// taking its input piece by piece in fixed memory. Used by quillet-cli --decode.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "LeadBytes.h"

namespace quillet {

// Reads what MakeLiteral writes, with any options but percent doubling and HTML (whose bytes
// it gives as a compiler does, doubled and as entities), and ordinary C++ narrow string
// literals: adjacent quoted pieces with white space, line breaks, // and /* */ comments
// between them; inside the quotes the simple escapes (\' \" \? \\ \a \b \f \n \r \t \v),
// octal escapes of one to three digits and hexadecimal escapes, each giving one byte.
// Any other byte inside the quotes stands for itself, a raw CR or LF too, as the dialog
// writes them. A lead byte and the byte after it are one character, so a trail byte never
// ends a piece or starts an escape; a lead byte followed by the quote that ends the input
// (and at most white space after it) is a lead byte of its own, as MakeLiteral writes a text
// that ends with one. No prefixes (L, u8, R), no universal character names, no trigraphs.
class LiteralDecoder {
 public:
  explicit LiteralDecoder(const LeadBytes& leadBytes) noexcept : m_leadBytes(leadBytes) {}

  // Appends to `out` the bytes that `piece` denotes; false when the input is malformed, and
  // then Problem() says where and why, and nothing more is decoded.
  bool Decode(std::string_view piece, std::string& out);

  // Ends the input: false when it stops inside a piece or a comment, or holds no piece.
  bool Finish(std::string& out);

  struct Problem {
    std::size_t line = 0;    // from 1
    std::size_t column = 0;  // from 1, in bytes
    std::string what;
  };
  [[nodiscard]] const Problem& GetProblem() const noexcept { return m_problem; }

 private:
  enum class Where {
    kBetween,  // outside the pieces
    kSlash,    // after a / outside the pieces
    kLineComment,
    kBlockComment,
    kBlockStar,  // after a * in a block comment
    kInside,     // inside a piece
    kTrail,      // after a lead byte inside a piece
    kLeadQuote,  // after a lead byte and a quote: the trail, or the end of the input
    kEscape,     // after a backslash
    kOctal,
    kHex,
    kFailed,
  };

  bool Fail(std::string what, std::size_t line, std::size_t column);
  bool Fail(std::string what) { return Fail(std::move(what), m_line, m_column); }
  // The lead byte and quote held in kLeadQuote are a character: give them out, with the
  // white space held after them, which was inside the piece.
  void TakeLeadQuoteAsCharacter(std::string& out);
  bool Step(unsigned char byte, std::string& out);

  LeadBytes m_leadBytes;
  Where m_where = Where::kBetween;
  std::size_t m_line = 1;
  std::size_t m_column = 1;
  std::size_t m_openLine = 0;  // where the open piece began
  std::size_t m_openColumn = 0;
  std::size_t m_escapeLine = 0;  // where the escape being read began
  std::size_t m_escapeColumn = 0;
  bool m_sawPiece = false;
  unsigned m_value = 0;  // of the octal or hex escape being read
  unsigned m_digits = 0;
  char m_lead = 0;
  std::string m_heldSpace;  // white space after a lead byte and a quote, at most kMaxHeld
  Problem m_problem;
};

}  // namespace quillet
