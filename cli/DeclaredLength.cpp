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

std::string DeclaredLength::Check(const std::string& name, LiteralPrefix prefix) const {
  std::string length;
  switch (prefix) {
    case LiteralPrefix::kNone:
    case LiteralPrefix::kUtf8:
      length = std::to_string(m_bytes);
      break;
    case LiteralPrefix::kUtf16:
      length = std::to_string(m_codePoints + m_past0xFFFF);
      break;
    case LiteralPrefix::kUtf32:
      length = std::to_string(m_codePoints);
      break;
    case LiteralPrefix::kWide:
      // wchar_t is UTF-16 on Windows, UTF-32 elsewhere.
      length = "(sizeof(wchar_t) == 2 ? " + std::to_string(m_codePoints + m_past0xFFFF) + " : " +
               std::to_string(m_codePoints) + ")";
      break;
  }
  return "static_assert(sizeof " + name + " / sizeof " + name + "[0] == " + length + " + 1);\r\n";
}

}  // namespace quillet::cli
