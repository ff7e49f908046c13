// LiteralDecoderElements: the elements of a brace-initialised array, numbers and character
// literals, taken one at a time and given out as the literal's text would be.
#include <algorithm>
#include <cstdint>

#include "internal/DecoderSyntax.h"
#include "quillet/LiteralDecoder.h"
#include "quillet/Utf8.h"

namespace quillet {

using namespace decoding;

// Holds each element back until the next one arrives, so the terminator is checked at the closing
// brace but never written. For 65, 66, 0 the 66 puts out 65, the 0 puts out 66, and the 0 stays
// held.
bool LiteralDecoder::TakeElement(char32_t value, std::size_t line, std::size_t column,
                                 std::string& out) {
  if (!m_elementDue) {
    return Fail("expected ',' or '}' between the elements of the array", line, column);
  }
  // The held element goes out with its own position, so a failure points at it and not at the
  // element just read.
  if (m_hasHeldElement && !PutElement(m_heldElement, m_heldElementLine, m_heldElementColumn, out)) {
    return false;
  }
  m_hasHeldElement = true;
  m_heldElement = value;
  m_heldElementLine = line;
  m_heldElementColumn = column;
  m_elementDue = false;
  return true;
}

bool LiteralDecoder::TakeNumberElement(std::string& out) {
  const std::string_view word = Word();
  const bool hex = word.size() > 1 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
  // As in C++, a leading 0 makes the number octal: 010 gives 8, and 08 is refused because 8 is no
  // octal digit.
  const unsigned base = hex ? 16 : word[0] == '0' ? 8 : 10;
  std::uint64_t value = 0;
  const std::string_view digits = word.substr(hex ? 2 : 0);
  for (const char c : digits) {
    const int digit = HexValue(static_cast<unsigned char>(c));
    if (digit < 0 || static_cast<unsigned>(digit) >= base) {
      return Fail("no number: " + Quoted(word, m_wordLong ? "..." : ""), m_wordLine, m_wordColumn);
    }
    // Stops just above the largest code point, so a long run of digits cannot wrap round to a
    // value that looks valid.
    value = std::min<std::uint64_t>(value * base + static_cast<unsigned>(digit), kMaxCodePoint + 1);
  }
  // No digits are left when the word is a bare 0x.
  if (digits.empty() || m_wordLong || value > kMaxCodePoint) {
    return Fail("no code unit: " + Quoted(word, m_wordLong ? "..." : ""), m_wordLine, m_wordColumn);
  }
  return TakeElement(static_cast<char32_t>(value), m_wordLine, m_wordColumn, out);
}

bool LiteralDecoder::TakeArrayPunctuator(unsigned char byte) {
  if (byte == ',') {
    // Refuses a comma at the start or after another comma; one after the terminator passes, as the
    // } does not look at m_elementDue.
    if (m_elementDue) {
      return Fail("expected an element of the array, found ','");
    }
    m_elementDue = true;
    return true;
  }
  if (!m_hasHeldElement || m_heldElement != 0) {
    return Fail("the array does not end with its terminator 0");
  }
  // The terminator never reaches PutElement, so a high surrogate just before it is still pending
  // here.
  if (m_highSurrogate != 0) {
    return Fail("high surrogate " + Hex(m_highSurrogate) + " without its low one",
                m_heldElementLine, m_heldElementColumn);
  }
  // StepTakes accepts no token at the elements' step, so the step must move on before Take sees
  // the brace.
  ++m_step;  // past the elements, to the } after them
  m_atElements = false;
  return Take({TokenKind::kPunctuator, byte}, m_line, m_column);
}

bool LiteralDecoder::PutElement(char32_t value, std::size_t line, std::size_t column,
                                std::string& out) {
  const std::string type(EncodingOf(m_elementType).elementType);
  switch (m_elementType) {
    case LiteralPrefix::kNone:
    case LiteralPrefix::kUtf8:
      if (value > 0xFF) {
        return Fail(Hex(value) + " does not fit in " + type, line, column);
      }
      out.push_back(static_cast<char>(value));
      return true;
    case LiteralPrefix::kUtf16:
    case LiteralPrefix::kWide:
      if (m_highSurrogate != 0) {
        if (value < 0xDC00 || value > kLastSurrogate) {
          return Fail("high surrogate " + Hex(m_highSurrogate) + " without its low one", line,
                      column);
        }
        // 0xD83D then 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        AppendUtf8(0x10000 + ((m_highSurrogate - kFirstSurrogate) << 10) + (value - 0xDC00), out);
        m_highSurrogate = 0;
        return true;
      }
      if (value >= kFirstSurrogate && value < 0xDC00) {
        m_highSurrogate = value;
        return true;
      }
      // A wide element may exceed 0xFFFF, since wchar_t can hold a whole code point on some
      // platforms.
      if (m_elementType == LiteralPrefix::kUtf16 && value > 0xFFFF) {
        return Fail(Hex(value) + " does not fit in " + type, line, column);
      }
      break;
    case LiteralPrefix::kUtf32:
      break;
  }
  // With 16-bit or wide elements, only a low surrogate without a high one before it gets here as a
  // surrogate; with char32_t, either kind does.
  if (!IsScalarValue(value)) {
    return Fail(Hex(value) + " is a surrogate, which stands for no character", line, column);
  }
  AppendUtf8(value, out);
  return true;
}

}  // namespace quillet
