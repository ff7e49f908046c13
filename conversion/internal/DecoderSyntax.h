// DecoderSyntax: what the parts of LiteralDecoder share: the classes of bytes the syntax knows,
// the escapes' letters and digits, and the words its messages are made of.
#pragma once

#include <string>
#include <string_view>

#include "quillet/Concatenated.h"
#include "quillet/Encodings.h"
#include "quillet/HexDigits.h"

namespace quillet::decoding {

inline bool IsSpace(unsigned char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v' ||
         byte == '\f';
}

constexpr bool IsLetter(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_';
}

constexpr bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

constexpr bool IsWordByte(unsigned char byte) { return IsLetter(byte) || IsDigit(byte); }

// A character of a raw string's delimiter: one of the basic character set but space, (, ),
// backslash and the control characters.
inline bool IsDelimiterByte(unsigned char byte) {
  static constexpr std::string_view kPunctuation = "_{}[]#<>%:;.?*+-/^&|~!=,\"'";
  return IsWordByte(byte) || kPunctuation.find(static_cast<char>(byte)) != std::string_view::npos;
}

inline int HexValue(unsigned char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

// The byte of a simple escape's letter; -1 for a letter that is none.
inline int SimpleEscape(unsigned char letter) {
  switch (letter) {
    case '\'':
    case '"':
    case '?':
    case '\\':
      return letter;
    case 'a':
      return '\a';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'v':
      return '\v';
    default:
      return -1;
  }
}

inline std::string Printable(unsigned char byte) {
  if (byte > 0x20 && byte < 0x7F) {
    return std::string("'") + static_cast<char>(byte) + "'";
  }
  return std::string("byte 0x") + kHexDigits[byte >> 4] + kHexDigits[byte & 15];
}

// The text in single quotes.
inline std::string Quoted(std::string_view text, std::string_view more = {}) {
  return Concatenated({"'", text, more, "'"});
}

// The text as the string literal that spells it, "-Wall".
inline std::string InQuotes(std::string_view text) { return Concatenated({"\"", text, "\""}); }

// 0x and four hex digits, or six above 0xFFFF.
inline std::string Hex(char32_t value) {
  std::string text = "0x";
  for (int shift = value > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) {
    text.push_back(kHexDigits[(value >> shift) & 15]);
  }
  return text;
}

// A char array also takes a u8 literal (C++20 as amended by P2513), the bytes the same.
inline bool ElementTypeTakes(LiteralPrefix elementType, LiteralPrefix prefix) {
  return prefix == elementType ||
         (elementType == LiteralPrefix::kNone && prefix == LiteralPrefix::kUtf8);
}

inline std::string PrefixesOfElementType(LiteralPrefix elementType) {
  return elementType == LiteralPrefix::kNone
             ? "no prefix or u8"
             : "the prefix " + std::string(EncodingOf(elementType).spelling);
}

inline std::string PrefixNamed(LiteralPrefix prefix) {
  return prefix == LiteralPrefix::kNone ? "no prefix"
                                        : "the prefix " + std::string(EncodingOf(prefix).spelling);
}

}  // namespace quillet::decoding
