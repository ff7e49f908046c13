// DeclaredLength: the decoded bytes are counted and dropped as they come, so the count takes
// fixed memory whatever the size of the literal.
#include "DeclaredLength.h"

namespace quillet::cli {

void DeclaredLength::Count(std::string_view decoded) {
  m_bytes += decoded.size();
  for (const char c : decoded) {
    const auto byte = static_cast<unsigned char>(c);
    m_codePoints += (byte & 0xC0) != 0x80 ? 1 : 0;
    m_past0xFFFF += byte >= 0xF0 ? 1 : 0;
  }
}

void DeclaredLength::Read(std::string_view literal) {
  if (m_good) {
    m_good = m_decoder.Decode(literal, m_decoded);
    Count(m_decoded);
    m_decoded.clear();
  }
}

bool DeclaredLength::Finish() {
  m_good = m_good && m_decoder.Finish(m_decoded);
  Count(m_decoded);
  m_decoded.clear();
  return m_good;
}

std::string DeclaredLength::Length(LiteralPrefix prefix) const {
  switch (prefix) {
    case LiteralPrefix::kNone:
    case LiteralPrefix::kUtf8:
      return std::to_string(m_bytes);
    case LiteralPrefix::kUtf16:
      return std::to_string(m_codePoints + m_past0xFFFF);
    case LiteralPrefix::kUtf32:
      break;
    case LiteralPrefix::kWide: {
      // wchar_t is UTF-16 on Windows, UTF-32 elsewhere. (Appended a part at a time: GCC 12
      // warns of a chain of + here that it cannot follow.)
      std::string length = "sizeof(wchar_t) == 2 ? ";
      length += std::to_string(m_codePoints + m_past0xFFFF);
      length += " : ";
      length += std::to_string(m_codePoints);
      return length;
    }
  }
  return std::to_string(m_codePoints);
}

std::string DeclaredLength::Check(const std::string& name, LiteralPrefix prefix) const {
  std::string check = "static_assert(sizeof ";
  check += name;
  check += " / sizeof ";
  check += name;
  check += "[0] == ";
  const bool wide = prefix == LiteralPrefix::kWide;
  check += wide ? "(" : "";
  check += Length(prefix);
  check += wide ? ")" : "";
  check += " + 1);\r\n";
  return check;
}

}  // namespace quillet::cli
