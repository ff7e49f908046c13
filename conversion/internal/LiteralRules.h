// LiteralRules: what each byte of the source becomes under one set of options and lead bytes.
// The one statement of the rules: the Escaper steps through it, and every vector path's tables
// are made from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "quillet/ConversionOptions.h"
#include "quillet/HexDigits.h"
#include "quillet/LeadBytes.h"

namespace quillet {

// A line break of the source closes the quoted piece and opens the next one.
inline constexpr std::string_view kEscapedLineBreak = "\\r\\n\"\r\n\"";
// What follows the escape of a line break, or splits a piece that would be too long.
inline constexpr std::string_view kPieceBreak = "\"\r\n\"";
inline constexpr std::string_view kEscapedLoneLineFeed = "\\n\"\r\n\"";

// Takes a spelling of `length` bytes into the open piece, which holds `pieceLength` bytes and
// moves on; whether a new piece starts before it, as the open one would grow past `maxPiece`
// (0 for no limit). A spelling is never cut, so a piece holds at least one, whatever the
// limit; one that ends its piece (a line break, with the piece break after its escape) counts
// its escape alone. Every kind of piece, ordinary and raw, is cut by this rule.
[[nodiscard]] constexpr bool TakeIntoPiece(std::size_t& pieceLength, std::size_t length,
                                           bool endsPiece, std::size_t maxPiece) noexcept {
  const std::size_t inPiece = endsPiece ? length - kPieceBreak.size() : length;
  const bool starts = maxPiece != 0 && pieceLength != 0 && pieceLength + inPiece > maxPiece;
  pieceLength = endsPiece ? 0 : (starts ? 0 : pieceLength) + inPiece;
  return starts;
}

// A spelling padded to a fixed size, so that it can be stored in one go.
inline constexpr std::size_t kSpellingSize = 8;
using Spelling = std::array<char, kSpellingSize>;

// Most bytes are spelled from the table alone. The others are special: a lead byte and a CR
// look at the next byte; a ? of the trigraph-safe form looks at the character before; a
// control byte copied unescaped and a lone LF that ends a piece are noted by the Escaper.
enum class ByteRole : std::uint8_t {
  kNone,
  kLeadByte,          // with the next byte, one character
  kCarriageReturn,    // with a next LF, a line break
  kLineFeed,          // a lone LF that ends a piece
  kQuestionMark,      // \? after a ?
  kUnescapedControl,  // copied as it is, and noted
  kUtf8,              // a byte of 0x80 and above in a UTF-8 text, read with the whole character
};

// The lead bytes that a text given for a literal of `prefix` has.
[[nodiscard]] inline LeadBytes TextLeadBytes(const LeadBytes& leadBytes,
                                             LiteralPrefix prefix) noexcept {
  return EncodingOf(prefix).readsUtf8 ? LeadBytes() : leadBytes;
}

class LiteralRules {
 public:
  // The literal's body: the C++ steps and the chosen options (the quotes around the whole
  // are the caller's).
  LiteralRules(const LeadBytes& leadBytes, const ConversionOptions& options) noexcept;

  // The HTML steps alone, for EscapeForHtml.
  [[nodiscard]] static LiteralRules HtmlOnly(const LeadBytes& leadBytes) noexcept;
  // The steps that change the text itself, percent doubling and HTML as `options` say, and no
  // C++ escapes: the body of a raw string literal. The text is read as `options.prefix` says.
  [[nodiscard]] static LiteralRules RawBodySteps(const LeadBytes& leadBytes,
                                                 const ConversionOptions& options) noexcept;

  // A byte's spelling as a character of its own, and its length: 0 for a special byte.
  [[nodiscard]] const Spelling& SpellingOf(unsigned char byte) const noexcept {
    return m_spelling[byte];
  }
  [[nodiscard]] std::uint8_t LengthOf(unsigned char byte) const noexcept { return m_length[byte]; }
  [[nodiscard]] ByteRole RoleOf(unsigned char byte) const noexcept { return m_special[byte]; }
  // Whether a byte is a character of its own that is written as it is.
  [[nodiscard]] bool SpellsAsItself(unsigned char byte) const noexcept {
    return m_special[byte] == ByteRole::kNone && m_length[byte] == 1 &&
           m_spelling[byte][0] == static_cast<char>(byte);
  }

  [[nodiscard]] const ConversionOptions& Options() const noexcept { return m_options; }
  [[nodiscard]] const LeadBytes& Leads() const noexcept { return m_leadBytes; }

  // Whether a lead byte and its trail are written as two octal escapes rather than copied:
  // every pair with `ascii`; with `escapeControls` those whose trail is no sure trail
  // (IsNoTrail) and those that the code page has no character for, which a compiler reading
  // the code page refuses.
  [[nodiscard]] bool SpellsPairInOctal(unsigned char lead, unsigned char trail) const noexcept;
  // Whether some double-byte character is written as octal escapes.
  [[nodiscard]] bool SpellsAnyPairInOctal() const noexcept {
    return m_options.ascii || m_options.escapeControls;
  }
  // Whether the text's characters of more than one byte are spelled as universal character
  // names, or else copied; either way they are read whole (ByteRole::kUtf8) with these rules.
  [[nodiscard]] bool SpellsUniversalNames() const noexcept {
    return EncodingOf(m_options.prefix).namesCharacters ||
           (m_options.prefix == LiteralPrefix::kUtf8 && m_options.ascii);
  }
  [[nodiscard]] bool ReadsUtf8Characters() const noexcept {
    return SpellsUniversalNames() ||
           (m_options.prefix == LiteralPrefix::kUtf8 && m_options.maxPiece != 0);
  }

  // A byte that starts no whole character (a lead byte that ends the text, or a byte of a
  // UTF-8 text that starts none) is a character of its own: copied, or an octal escape where
  // the other characters are escapes too.
  [[nodiscard]] std::size_t LoneByteLength() const noexcept {
    return (ReadsUtf8Characters() ? SpellsUniversalNames() : SpellsAnyPairInOctal()) ? 4 : 1;
  }

  // A CR that starts no line break: its spelling (with the piece break after it when it ends
  // the piece), whether it ends the piece, and whether it goes out unescaped.
  struct LoneCarriageReturn {
    Spelling spelling;
    std::uint8_t length;
    bool endsPiece;
    bool unescaped;  // goes out as the byte itself, a control byte in the literal
  };
  [[nodiscard]] LoneCarriageReturn LoneCr() const noexcept;

  // The longest spelling of one character inside a piece: the smallest maximum piece length
  // that can be kept.
  [[nodiscard]] std::size_t LongestSpelling() const noexcept;

  friend bool operator==(const LiteralRules&, const LiteralRules&) = default;

 private:
  LiteralRules(const LeadBytes& leadBytes, const ConversionOptions& options,
               bool cppSteps) noexcept;
  void Spell(unsigned char byte, std::string_view spelling) noexcept;
  void SpellOctal(unsigned char byte) noexcept;

  ConversionOptions m_options;
  LeadBytes m_leadBytes;
  std::array<Spelling, 256> m_spelling{};
  std::array<std::uint8_t, 256> m_length{};
  std::array<ByteRole, 256> m_special{};
};

// Three octal digits, so that a digit after the escape is never taken into it.
void PutOctal(unsigned char byte, char* out) noexcept;

// \uXXXX up to U+FFFF, \UXXXXXXXX past it: names of a fixed length, which no digit after them
// can lengthen. Returns the length, 6 or 10.
std::size_t PutUniversalName(char32_t codePoint, char* out) noexcept;

[[nodiscard]] constexpr bool IsControl(unsigned char byte) noexcept {
  return byte < 0x20 || byte == 0x7F;
}

// A byte that compilers do not all read as the second of a double-byte character: a control
// byte, or any below 0x40, where only Johab (1361) has trail bytes, from 0x31. One compiler
// reads a lead byte and a quote after it as one character, another refuses the pair; as octal
// escapes, the pair is the same bytes to all of them.
[[nodiscard]] constexpr bool IsNoTrail(unsigned char byte) noexcept {
  return byte < 0x40 || byte == 0x7F;
}

}  // namespace quillet
