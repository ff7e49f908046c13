// LiteralRules: the table of what each byte becomes, filled in the order of the steps.
#include "internal/LiteralRules.h"

#include <algorithm>
#include <cstring>

namespace quillet {

namespace {

// The named escapes of C++; 0 where a control byte has none.
constexpr char NamedEscape(unsigned char byte) {
  // Zero can stand for no name because no escape letter is 0; the caller then falls back to octal,
  // so 0x1B becomes \033.
  switch (byte) {
    case '\a':
      return 'a';
    case '\b':
      return 'b';
    case '\t':
      return 't';
    case '\n':
      return 'n';
    case '\v':
      return 'v';
    case '\f':
      return 'f';
    case '\r':
      return 'r';
    default:
      return 0;
  }
}

}  // namespace

// Splits the byte into two, three and three bits, so the first digit is at most 3: 0xE9 gives 3,
// 5, 1 and is written \351. No terminator is added.
void PutOctal(unsigned char byte, char* out) noexcept {
  out[0] = '\\';
  out[1] = static_cast<char>('0' + (byte >> 6));
  out[2] = static_cast<char>('0' + ((byte >> 3) & 7));
  out[3] = static_cast<char>('0' + (byte & 7));
}

// Takes the hex digits from the highest down: U+20AC is shifted by 12, 8, 4 and 0. Past U+FFFF the
// caller needs room for 10 chars, more than a Spelling holds.
std::size_t PutUniversalName(char32_t codePoint, char* out) noexcept {
  const std::size_t digits = codePoint > 0xFFFF ? 8 : 4;
  out[0] = '\\';
  out[1] = digits == 8 ? 'U' : 'u';
  for (std::size_t k = 0; k < digits; ++k) {
    out[2 + k] = kHexDigits[(codePoint >> (4 * (digits - 1 - k))) & 15];
  }
  return 2 + digits;
}

LiteralRules::LiteralRules(const LeadBytes& leadBytes, const ConversionOptions& options) noexcept
    : LiteralRules(leadBytes, options, true) {}

LiteralRules LiteralRules::HtmlOnly(const LeadBytes& leadBytes) noexcept {
  return LiteralRules(leadBytes, {.html = true}, false);
}

// The prefix only chooses the lead bytes here; neither it nor the C++ options are handed on to the
// constructor.
LiteralRules LiteralRules::RawBodySteps(const LeadBytes& leadBytes,
                                        const ConversionOptions& options) noexcept {
  return LiteralRules(TextLeadBytes(leadBytes, options.prefix),
                      {.doublePercent = options.doublePercent, .html = options.html}, false);
}

// The steps fill one table in a fixed order, and a later step overwrites what an earlier one set
// for the same byte. Each byte starts as itself with length 1, so a step names only the bytes it
// changes.
LiteralRules::LiteralRules(const LeadBytes& leadBytes, const ConversionOptions& options,
                           bool cppSteps) noexcept
    : m_options(options), m_leadBytes(TextLeadBytes(leadBytes, options.prefix)) {
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    m_spelling[byte][0] = static_cast<char>(byte);
    m_length[byte] = 1;
  }
  if (cppSteps) {
    for (unsigned value = 0; value < 256; ++value) {
      const auto byte = static_cast<unsigned char>(value);
      if (options.ascii && byte >= 0x80) {
        SpellOctal(byte);
      }
      // CR and LF are control bytes too, but what they become depends on lineBreaks, so they are
      // settled after the loop.
      if (!IsControl(byte) || byte == '\r' || byte == '\n') {
        continue;
      }
      if (options.escapeControls) {
        if (const char name = NamedEscape(byte); name != 0) {
          const char escape[2] = {'\\', name};
          Spell(byte, {escape, 2});
        } else {
          SpellOctal(byte);
        }
      } else if (byte != '\t') {
        m_special[byte] = ByteRole::kUnescapedControl;
      }
    }
    Spell('\\', "\\\\");
    Spell('"', "\\\"");
    if (options.trigraphSafe) {
      m_special['?'] = ByteRole::kQuestionMark;
    }
    if (options.lineBreaks == LineBreaks::kAny) {
      m_special['\n'] = ByteRole::kLineFeed;
    } else if (options.escapeControls) {
      Spell('\n', "\\n");
    } else {
      m_special['\n'] = ByteRole::kUnescapedControl;
    }
    m_special['\r'] = ByteRole::kCarriageReturn;
  }
  if (options.doublePercent) {
    Spell('%', "%%");
  }
  if (options.html) {
    Spell('&', "&amp;");
    Spell('<', "&lt;");
    Spell('>', "&gt;");
  }
  for (unsigned value = 0x80; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    // Where UTF-8 characters are read whole, all of 0x80 to 0xFF get a role, continuation bytes
    // included. Otherwise lead bytes alone do, and the other high bytes keep what the ascii step
    // gave them.
    if (ReadsUtf8Characters() || m_leadBytes.IsLeadByte(byte)) {
      m_special[byte] = ReadsUtf8Characters() ? ByteRole::kUtf8 : ByteRole::kLeadByte;
      // The spelling of the byte as a character of its own.
      if (LoneByteLength() == 4) {
        SpellOctal(byte);
      }
    }
  }
  for (unsigned value = 0; value < 256; ++value) {
    if (m_special[value] != ByteRole::kNone) {
      // This comes last because the steps above may have set a length. Length 0 sends a reader of
      // the table to RoleOf; the spelling stays, for a byte that turns out to stand alone.
      m_length[value] = 0;
    }
  }
}

void LiteralRules::Spell(unsigned char byte, std::string_view spelling) noexcept {
  m_length[byte] = static_cast<std::uint8_t>(spelling.size());
  std::memcpy(m_spelling[byte].data(), spelling.data(), spelling.size());
}

void LiteralRules::SpellOctal(unsigned char byte) noexcept {
  PutOctal(byte, m_spelling[byte].data());
  m_length[byte] = 4;
}

// A trail of 0x5C, a backslash, is not below 0x40, so without ascii such a pair is copied whole
// when the code page has the character.
bool LiteralRules::SpellsPairInOctal(unsigned char lead, unsigned char trail) const noexcept {
  return m_options.ascii ||
         (m_options.escapeControls && (IsNoTrail(trail) || !m_leadBytes.IsCharacter(lead, trail)));
}

LiteralRules::LoneCarriageReturn LiteralRules::LoneCr() const noexcept {
  LoneCarriageReturn cr{{'\r'}, 1, false, true};
  if (m_options.lineBreaks == LineBreaks::kAny || m_options.escapeControls) {
    std::memcpy(cr.spelling.data(), "\\r", 2);
    cr.length = 2;
    cr.unescaped = false;
  }
  if (m_options.lineBreaks == LineBreaks::kAny) {
    // The break goes right after the escape, which kAny has always set by now: 2 bytes and 4 more
    // make 6, within the 8 of a Spelling.
    std::memcpy(cr.spelling.data() + cr.length, kPieceBreak.data(), kPieceBreak.size());
    cr.length += static_cast<std::uint8_t>(kPieceBreak.size());
    cr.endsPiece = true;
  }
  return cr;
}

std::size_t LiteralRules::LongestSpelling() const noexcept {
  // Special bytes count as 0 here and are weighed by role below. Piece breaks are taken off
  // because TakeIntoPiece does not count them: CR LF is written as 8 bytes but counts 4, so with
  // html the 5 of &amp; is longer.
  std::size_t longest = *std::max_element(m_length.begin(), m_length.end());
  for (unsigned value = 0; value < 256; ++value) {
    switch (m_special[value]) {
      case ByteRole::kNone:
        break;
      case ByteRole::kLeadByte:
        // A whole character, and one that ends the text.
        longest = std::max<std::size_t>(longest, SpellsAnyPairInOctal() ? 8 : 2);
        break;
      case ByteRole::kCarriageReturn: {
        const LoneCarriageReturn cr = LoneCr();
        longest = std::max(longest, kEscapedLineBreak.size() - kPieceBreak.size());
        longest =
            std::max<std::size_t>(longest, cr.length - (cr.endsPiece ? kPieceBreak.size() : 0));
        break;
      }
      case ByteRole::kLineFeed:
        longest = std::max(longest, kEscapedLoneLineFeed.size() - kPieceBreak.size());
        break;
      case ByteRole::kQuestionMark:
        longest = std::max<std::size_t>(longest, 2);
        break;
      case ByteRole::kUnescapedControl:
        longest = std::max<std::size_t>(longest, 1);
        break;
      case ByteRole::kUtf8:
        break;  // counted below, as where characters are not read whole
    }
  }
  if (EncodingOf(m_options.prefix).readsUtf8) {
    // \U0001F600, or the four bytes of a character past U+FFFF, which stays whole.
    longest = std::max<std::size_t>(longest, SpellsUniversalNames() ? 10 : 4);
  }
  return longest;
}

}  // namespace quillet
