// ArrayElements: one element at a time, each spelled on its own, so how the value came in
// pieces does not change the bytes.
#include "internal/ArrayElements.h"

#include <algorithm>

#include "quillet/HexDigits.h"
#include "quillet/Utf8.h"

namespace quillet {

namespace {

constexpr std::size_t kLineWidth = 100;

// 'a', '\'', '\\': the character literal of a printable ASCII character.
void AppendPrintable(char32_t unit, std::string& out) {
  out.push_back('\'');
  if (unit == '\'' || unit == '\\') {
    out.push_back('\\');
  }
  out.push_back(static_cast<char>(unit));
  out.push_back('\'');
}

}  // namespace

ArrayElements::ArrayElements(LiteralPrefix prefix, bool wideIsUtf16) noexcept
    : m_prefix(prefix), m_utf16(UnitsAreUtf16(prefix, wideIsUtf16)) {}

void ArrayElements::PutUnit(char32_t unit, std::string& out) {
  const std::size_t start = out.size();
  if (unit >= 0x20 && unit < 0x7F) {
    AppendPrintable(unit, out);
  } else if (m_prefix == LiteralPrefix::kNone) {
    out += unit == '\n' ? "'\\n'" : unit == '\r' ? "'\\r'" : unit == '\t' ? "'\\t'" : "";
    if (out.size() == start) {
      out += "'\\";
      for (int shift = 6; shift >= 0; shift -= 3) {
        out.push_back(static_cast<char>('0' + ((unit >> shift) & 7)));
      }
      out.push_back('\'');
    }
  } else {
    out += "0x";
    int shift = 28;
    while (shift > 4 && (unit >> shift) == 0) {
      shift -= 4;
    }
    for (; shift >= 0; shift -= 4) {
      out.push_back(kHexDigits[(unit >> shift) & 15]);
    }
  }
  out.push_back(',');
  m_column += out.size() - start;
  if (unit == '\n' || m_column >= kLineWidth) {
    out += "\r\n";
    m_column = 0;
  } else {
    out.push_back(' ');
    ++m_column;
  }
}

void ArrayElements::PutCodePoint(char32_t codePoint, std::string& out) {
  if (m_utf16 && codePoint > 0xFFFF) {
    PutUnit(0xD800 + ((codePoint - 0x10000) >> 10), out);
    PutUnit(0xDC00 + ((codePoint - 0x10000) & 0x3FF), out);
  } else {
    PutUnit(codePoint, out);
  }
}

std::size_t ArrayElements::PutCharacters(std::string_view value, bool valueEnds, std::string& out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
  std::size_t i = 0;
  while (i < value.size()) {
    const Utf8Character character = ReadUtf8(bytes + i, value.size() - i);
    if (character.kind == Utf8Character::Kind::kCharacter) {
      PutCodePoint(character.codePoint, out);
      i += character.length;
    } else if (character.kind == Utf8Character::Kind::kCut && !valueEnds) {
      return i;
    } else {
      // A byte that starts no character, one cut short by the end too, is the code unit of its
      // value, as its octal escape is in the literal.
      PutUnit(bytes[i], out);
      i += 1;
    }
  }
  return i;
}

void ArrayElements::Put(std::string_view value, std::string& out) {
  if (EncodingOf(m_prefix).unit == CodeUnit::kByte) {
    for (const char byte : value) {
      PutUnit(static_cast<unsigned char>(byte), out);
    }
    return;
  }
  // The value is UTF-8, as the decoder gives it: a character may be cut by the end of a piece.
  m_held.Convert(value, [&](std::string_view text, bool textEnds) {
    return PutCharacters(text, textEnds, out);
  });
}

void ArrayElements::Finish(std::string& out) {
  m_held.Finish(
      [&](std::string_view text, bool textEnds) { return PutCharacters(text, textEnds, out); });
  out += "0\r\n";
}

}  // namespace quillet
