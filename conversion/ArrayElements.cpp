// ArrayElements: one element at a time, each spelled on its own, so how the value came in
// pieces does not change the bytes.
#include "ArrayElements.h"

#include <algorithm>

#include "Utf8.h"

namespace quillet {

namespace {

constexpr std::size_t kLineWidth = 100;
constexpr char kHexDigits[] = "0123456789ABCDEF";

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
    : m_prefix(prefix),
      m_utf16(prefix == LiteralPrefix::kUtf16 || (prefix == LiteralPrefix::kWide && wideIsUtf16)) {}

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

std::size_t ArrayElements::PutCharacter(const unsigned char* bytes, std::size_t available,
                                        std::string& out) {
  const Utf8Character character = ReadUtf8(bytes, available);
  if (character.kind == Utf8Character::Kind::kCharacter) {
    PutCodePoint(character.codePoint, out);
    return character.length;
  }
  // A byte that starts no character is the code unit of its value, as its octal escape is in
  // the literal.
  PutUnit(bytes[0], out);
  return 1;
}

void ArrayElements::Put(std::string_view value, std::string& out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(value.data());
  if (m_prefix == LiteralPrefix::kNone || m_prefix == LiteralPrefix::kUtf8) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      PutUnit(bytes[i], out);
    }
    return;
  }
  // The value is UTF-8, as the decoder gives it: a character may be cut by the end of a piece.
  // The characters that begin in the bytes held are read with the first bytes of this piece,
  // which are enough to complete or refuse any of them, unless the piece ends first.
  std::size_t i = 0;
  if (m_heldLength != 0) {
    std::array<unsigned char, 8> joined{};
    std::copy_n(m_held.begin(), m_heldLength, joined.begin());
    const std::size_t taken = std::min<std::size_t>(value.size(), 4);
    std::copy_n(bytes, taken, joined.begin() + m_heldLength);
    const std::size_t available = m_heldLength + taken;
    std::size_t j = 0;
    while (j < m_heldLength) {
      if (ReadUtf8(&joined[j], available - j).kind == Utf8Character::Kind::kCut) {
        m_heldLength = available - j;
        std::copy_n(&joined[j], m_heldLength, m_held.begin());
        return;
      }
      j += PutCharacter(&joined[j], available - j, out);
    }
    i = j - m_heldLength;
    m_heldLength = 0;
  }
  while (i < value.size()) {
    if (ReadUtf8(bytes + i, value.size() - i).kind == Utf8Character::Kind::kCut) {
      m_heldLength = value.size() - i;
      std::copy_n(bytes + i, m_heldLength, m_held.begin());
      return;
    }
    i += PutCharacter(bytes + i, value.size() - i, out);
  }
}

void ArrayElements::Finish(std::string& out) {
  // A character cut short by the end is no character: its bytes are code units of their own.
  for (std::size_t k = 0; k < m_heldLength; ++k) {
    PutUnit(m_held[k], out);
  }
  m_heldLength = 0;
  out += "0\r\n";
}

}  // namespace quillet
