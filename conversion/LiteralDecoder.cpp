// LiteralDecoder: one state per place a byte can be in; each byte moves the state on.
#include "LiteralDecoder.h"

#include <utility>

namespace quillet {

namespace {

// White space after a lead byte and a quote is held until the input ends or something else
// comes; past this much, the two are taken for one character.
constexpr std::size_t kMaxHeld = 4096;

bool IsSpace(unsigned char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v' ||
         byte == '\f';
}

int HexValue(unsigned char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

// The byte of a simple escape's letter; -1 for a letter that is none.
int SimpleEscape(unsigned char letter) {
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

std::string Printable(unsigned char byte) {
  if (byte > 0x20 && byte < 0x7F) {
    return std::string("'") + static_cast<char>(byte) + "'";
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

}  // namespace

bool LiteralDecoder::Fail(std::string what, std::size_t line, std::size_t column) {
  m_problem = {line, column, std::move(what)};
  m_where = Where::kFailed;
  return false;
}

void LiteralDecoder::TakeLeadQuoteAsCharacter(std::string& out) {
  out.push_back(m_lead);
  out.push_back('"');
  out += m_heldSpace;
  m_heldSpace.clear();
  m_where = Where::kInside;
}

bool LiteralDecoder::Step(unsigned char byte, std::string& out) {
  switch (m_where) {
    case Where::kBetween:
      if (byte == '"') {
        m_where = Where::kInside;
        m_openLine = m_line;
        m_openColumn = m_column;
        m_sawPiece = true;
      } else if (byte == '/') {
        m_where = Where::kSlash;
      } else if (!IsSpace(byte)) {
        return Fail("expected a string literal, found " + Printable(byte));
      }
      return true;
    case Where::kSlash:
      if (byte == '/') {
        m_where = Where::kLineComment;
      } else if (byte == '*') {
        m_where = Where::kBlockComment;
      } else {
        return Fail("expected a string literal, found '/'", m_line, m_column - 1);
      }
      return true;
    case Where::kLineComment:
      if (byte == '\n') {
        m_where = Where::kBetween;
      }
      return true;
    case Where::kBlockComment:
      if (byte == '*') {
        m_where = Where::kBlockStar;
      }
      return true;
    case Where::kBlockStar:
      m_where = byte == '/'   ? Where::kBetween
                : byte == '*' ? Where::kBlockStar
                              : Where::kBlockComment;
      return true;
    case Where::kInside:
      if (byte == '"') {
        m_where = Where::kBetween;
      } else if (byte == '\\') {
        m_where = Where::kEscape;
        m_escapeLine = m_line;
        m_escapeColumn = m_column;
      } else if (m_leadBytes.IsLeadByte(byte)) {
        m_lead = static_cast<char>(byte);
        m_where = Where::kTrail;
      } else {
        out.push_back(static_cast<char>(byte));
      }
      return true;
    case Where::kTrail:
      if (byte == '"') {
        m_where = Where::kLeadQuote;
      } else {
        out.push_back(m_lead);
        out.push_back(static_cast<char>(byte));
        m_where = Where::kInside;
      }
      return true;
    case Where::kLeadQuote:
      if (IsSpace(byte) && m_heldSpace.size() < kMaxHeld) {
        m_heldSpace.push_back(static_cast<char>(byte));
        return true;
      }
      TakeLeadQuoteAsCharacter(out);
      return Step(byte, out);
    case Where::kEscape:
      if (const int simple = SimpleEscape(byte); simple >= 0) {
        out.push_back(static_cast<char>(simple));
        m_where = Where::kInside;
      } else if (byte >= '0' && byte <= '7') {
        m_value = byte - '0';
        m_digits = 1;
        m_where = Where::kOctal;
      } else if (byte == 'x') {
        m_value = 0;
        m_digits = 0;
        m_where = Where::kHex;
      } else if (byte == 'u' || byte == 'U') {
        return Fail("universal character names are not supported", m_escapeLine, m_escapeColumn);
      } else {
        return Fail("unknown escape sequence: backslash and " + Printable(byte), m_escapeLine,
                    m_escapeColumn);
      }
      return true;
    case Where::kOctal:
      if (byte >= '0' && byte <= '7' && m_digits < 3) {
        m_value = m_value * 8 + (byte - '0');
        ++m_digits;
        return true;
      }
      if (m_value > 0xFF) {
        return Fail("octal escape sequence out of range", m_escapeLine, m_escapeColumn);
      }
      out.push_back(static_cast<char>(m_value));
      m_where = Where::kInside;
      return Step(byte, out);
    case Where::kHex:
      if (const int digit = HexValue(byte); digit >= 0) {
        m_value = m_value * 16 + static_cast<unsigned>(digit);
        ++m_digits;
        if (m_value > 0xFF) {
          return Fail("hex escape sequence out of range", m_escapeLine, m_escapeColumn);
        }
        return true;
      }
      if (m_digits == 0) {
        return Fail("\\x used with no following hex digits", m_escapeLine, m_escapeColumn);
      }
      out.push_back(static_cast<char>(m_value));
      m_where = Where::kInside;
      return Step(byte, out);
    case Where::kFailed:
      return false;
  }
  return false;
}

bool LiteralDecoder::Decode(std::string_view piece, std::string& out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
  const std::size_t n = piece.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (m_where == Where::kInside) {
      // The bulk of a piece: bytes that stand for themselves, copied as a run.
      std::size_t end = i;
      while (end < n && bytes[end] != '"' && bytes[end] != '\\' && bytes[end] != '\n' &&
             !m_leadBytes.IsLeadByte(bytes[end])) {
        ++end;
      }
      out.append(piece.data() + i, end - i);
      m_column += end - i;
      i = end;
      if (i == n) {
        break;
      }
    }
    if (!Step(bytes[i], out)) {
      return false;
    }
    if (bytes[i] == '\n') {
      ++m_line;
      m_column = 1;
    } else {
      ++m_column;
    }
  }
  return m_where != Where::kFailed;
}

bool LiteralDecoder::Finish(std::string& out) {
  switch (m_where) {
    case Where::kBetween:
    case Where::kLineComment:
      break;
    case Where::kLeadQuote:
      out.push_back(m_lead);  // the quote ended the input: the lead byte had no trail
      m_heldSpace.clear();
      m_where = Where::kBetween;
      break;
    case Where::kSlash:
      return Fail("expected a string literal, found '/'", m_line, m_column - 1);
    case Where::kBlockComment:
    case Where::kBlockStar:
      return Fail("unterminated comment");
    case Where::kFailed:
      return false;
    default:
      return Fail("missing terminating \" character", m_openLine, m_openColumn);
  }
  if (!m_sawPiece) {
    return Fail("no string literal");
  }
  return true;
}

}  // namespace quillet
