// ReferenceLiteralWriter: a plain writer of the literal forms the decoder reads beyond what
// MakeLiteral writes (raw pieces, the prefixes u8, u, U and L, universal character names, hex
// escapes, line splices, the declaration), with the bytes each literal stands for: what the
// decoder must give back. Shared by the decoder's tests and its fuzzing target.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quillet/LeadBytes.h"
#include "quillet/LiteralDecoder.h"
#include "quillet/Utf8.h"

namespace quillet::test {

struct LiteralForm {
  LiteralPrefix encoding = LiteralPrefix::kNone;
  bool raw = false;             // some pieces raw, where the delimiter allows
  bool ascii = false;           // no byte above 0x7F: universal character names or octal
  bool splices = false;         // line splices between and inside the escapes
  bool repeatPrefix = false;    // every piece with the prefix, else only some
  bool declare = false;         // inside the declaration --declare writes
  std::size_t pieceLength = 0;  // characters a piece, 0 for one piece
  std::uint32_t seed = 1;       // the other choices: escapes, delimiters, separators
};

struct WrittenLiteral {
  std::string literal;
  std::string bytes;  // that it stands for
};

inline std::string_view PrefixOf(LiteralPrefix encoding) {
  static constexpr std::string_view kPrefixes[] = {"", "u8", "u", "U", "L"};
  return kPrefixes[static_cast<unsigned>(encoding)];
}

inline std::string_view ElementTypeOf(LiteralPrefix encoding) {
  static constexpr std::string_view kTypes[] = {"char", "char8_t", "char16_t", "char32_t",
                                                "wchar_t"};
  return kTypes[static_cast<unsigned>(encoding)];
}

// The length of the well-formed UTF-8 sequence at the start of `text`, and its code point;
// 0 when none starts there.
inline std::size_t Utf8Sequence(std::string_view text, char32_t& codePoint) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(0);
  std::size_t length = 0;
  char32_t min = 0;
  if (first < 0x80) {
    codePoint = first;
    return 1;
  }
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2, codePoint = first & 0x1F, min = 0x80;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3, codePoint = first & 0x0F, min = 0x800;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4, codePoint = first & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = codePoint << 6 | (byte(i) & 0x3F);
  }
  return codePoint >= min && IsScalarValue(codePoint) ? length : 0;
}

// A line break inside a raw piece reads as LF, as a compiler reads it.
inline std::string RawBytes(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      bytes.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      bytes.push_back(text[i]);
    }
  }
  return bytes;
}

class ReferenceLiteralWriter {
 public:
  ReferenceLiteralWriter(const LiteralForm& form, const LeadBytes& leadBytes)
      : m_form(form), m_leadBytes(leadBytes), m_state(form.seed) {}

  // The literal of `text`. With u, U and L the text is read as UTF-8, a byte that begins no
  // sequence standing for the code point of its value; their literal stands for its UTF-8.
  WrittenLiteral Write(std::string_view text) {
    const std::vector<Character> characters = Characters(text);
    WrittenLiteral written;
    if (m_form.declare) {
      written.literal =
          "inline constexpr " + std::string(ElementTypeOf(m_form.encoding)) + " kText[] = ";
    }
    std::size_t next = 0;
    bool first = true;
    while (first || next < characters.size()) {
      std::size_t end = characters.size();
      if (m_form.pieceLength != 0) {
        end = std::min(end, next + m_form.pieceLength);
      }
      const bool withPrefix = first || m_form.repeatPrefix || Below(2) == 0;
      const bool raw = m_form.raw && Below(3) != 0;
      if (!first) {
        // A prefix right after a closing quote would be a literal suffix.
        static constexpr std::string_view kSeparators[] = {"",      " ",       "\r\n",
                                                           "\n\t ", "/* c */", "// c\r\n"};
        const std::string_view separator = kSeparators[Below(std::size(kSeparators))];
        const bool letterNext = raw || (withPrefix && m_form.encoding != LiteralPrefix::kNone);
        written.literal += separator.empty() && letterNext ? " " : separator;
      }
      written.literal += withPrefix ? PrefixOf(m_form.encoding) : "";
      next = WritePiece(characters, next, end, raw, written);
      first = false;
    }
    if (m_form.declare) {
      written.literal += ";\r\n";
    }
    return written;
  }

 private:
  struct Character {
    std::string source;  // its bytes in the text (UTF-8 with u, U and L)
    char32_t codePoint;  // when it is one: with u, U and L always, else for UTF-8 sequences
    bool isCodePoint;
  };

  [[nodiscard]] bool Wide() const {
    return m_form.encoding == LiteralPrefix::kUtf16 || m_form.encoding == LiteralPrefix::kUtf32 ||
           m_form.encoding == LiteralPrefix::kWide;
  }

  std::vector<Character> Characters(std::string_view text) const {
    std::vector<Character> characters;
    for (std::size_t i = 0; i < text.size();) {
      char32_t codePoint = 0;
      const std::size_t length = Utf8Sequence(text.substr(i), codePoint);
      if (length > 1 || (length == 1 && Wide())) {
        characters.push_back({std::string(text.substr(i, length)), codePoint, true});
        i += length;
      } else if (Wide()) {
        const auto value = static_cast<unsigned char>(text[i]);
        std::string source;
        AppendUtf8(value, source);
        characters.push_back({source, value, true});
        ++i;
      } else {
        characters.push_back({std::string(1, text[i]), 0, false});
        ++i;
      }
    }
    return characters;
  }

  // Writes characters [next, end) as a piece, raw or not; gives where the next piece starts,
  // which is earlier after a hex escape, which must not be followed by a hex digit.
  std::size_t WritePiece(const std::vector<Character>& characters, std::size_t next,
                         std::size_t end, bool raw, WrittenLiteral& written) {
    std::string source;
    for (std::size_t i = next; i < end; ++i) {
      source += characters[i].source;
    }
    if (raw) {
      static constexpr std::string_view kDelimiters[] = {"", "x", "_{}[]#<>%:;.?*+-", "/^&|~!=,\"'",
                                                         "0123456789abcdef"};
      const std::string_view delimiter = kDelimiters[Below(std::size(kDelimiters))];
      if (source.find(")" + std::string(delimiter) + "\"") == std::string::npos) {
        written.literal +=
            "R\"" + std::string(delimiter) + "(" + source + ")" + std::string(delimiter) + "\"";
        written.bytes += RawBytes(source);
        return end;
      }
    }
    written.literal += '"';
    for (std::size_t i = next; i < end; ++i) {
      const bool hex = WriteCharacter(characters[i], written);
      if (hex && i + 1 < end) {
        written.literal += '"';
        return i + 1;
      }
      Splice(written.literal);
    }
    written.literal += '"';
    return end;
  }

  // Writes one character; true when it ended with a hex escape.
  bool WriteCharacter(const Character& character, WrittenLiteral& written) {
    const auto first = static_cast<unsigned char>(character.source.front());
    if (Wide()) {
      AppendUtf8(character.codePoint, written.bytes);
    } else {
      written.bytes += character.source;
    }
    if (first < 0x80) {
      WriteAscii(first, written.literal);
      return false;
    }
    const bool leadBytes = m_form.encoding == LiteralPrefix::kNone && m_leadBytes.HasLeadBytes();
    switch (Below(4)) {
      case 0:  // as it is
        if (!m_form.ascii && !leadBytes && !Wide()) {
          written.literal += character.source;
          return false;
        }
        [[fallthrough]];
      case 1:  // a universal character name
        if (character.isCodePoint && !leadBytes) {
          WriteName(character.codePoint, written.literal);
          return false;
        }
        [[fallthrough]];
      case 2:  // octal escapes of its bytes, or of a code unit
        if (!Wide()) {
          for (const char byte : character.source) {
            WriteEscape("\\", Octal(static_cast<unsigned char>(byte)), written.literal);
          }
          return false;
        }
        [[fallthrough]];
      default:  // a hex escape of each byte, or of the code unit
        if (!Wide()) {
          for (std::size_t i = 0; i < character.source.size(); ++i) {
            WriteEscape("\\x", HexDigits(static_cast<unsigned char>(character.source[i]), 2),
                        written.literal);
            if (i + 1 < character.source.size()) {
              written.literal += "\"\"";  // a hex escape takes every hex digit after it
            }
          }
          return true;
        }
        if (m_form.encoding == LiteralPrefix::kUtf16 && character.codePoint > 0xFFFF) {
          WriteName(character.codePoint, written.literal);
          return false;
        }
        WriteEscape("\\x", HexDigits(character.codePoint, 1 + Below(6)), written.literal);
        return true;
    }
  }

  void WriteAscii(unsigned char byte, std::string& literal) {
    if (byte == '\\' || byte == '"') {
      WriteEscape("\\", std::string(1, static_cast<char>(byte)), literal);
    } else if (byte < 0x20 || byte == 0x7F) {
      WriteEscape("\\", Octal(byte), literal);
    } else if (Below(16) == 0 &&
               (m_form.encoding != LiteralPrefix::kNone || !m_leadBytes.HasLeadBytes())) {
      WriteName(byte, literal);  // allowed inside a literal, whatever the character
    } else {
      literal.push_back(static_cast<char>(byte));
    }
  }

  void WriteName(char32_t codePoint, std::string& literal) {
    if (codePoint <= 0xFFFF && Below(4) != 0) {
      WriteEscape("\\u", HexDigits(codePoint, 4), literal);
    } else {
      WriteEscape("\\U", HexDigits(codePoint, 8), literal);
    }
  }

  // An escape: its introducer (\\, \\x, \\u, \\U) and the rest, perhaps with splices after its
  // first two characters, between its digits.
  void WriteEscape(std::string_view introducer, const std::string& rest, std::string& literal) {
    std::string escape(introducer);
    escape += rest;
    literal += escape.substr(0, 2);
    for (std::size_t i = 2; i < escape.size(); ++i) {
      Splice(literal);
      literal.push_back(escape[i]);
    }
  }

  void Splice(std::string& literal) {
    if (m_form.splices && Below(6) == 0) {
      static constexpr std::string_view kSplices[] = {"\\\n", "\\\r\n", "\\ \t \n", "\\\t\r\n"};
      literal += kSplices[Below(std::size(kSplices))];
    }
  }

  static std::string Octal(unsigned char byte) {
    return {static_cast<char>('0' + (byte >> 6)), static_cast<char>('0' + ((byte >> 3) & 7)),
            static_cast<char>('0' + (byte & 7))};
  }

  std::string HexDigits(char32_t value, std::size_t atLeast) {
    static constexpr char kLower[] = "0123456789abcdef";
    static constexpr char kUpper[] = "0123456789ABCDEF";
    const char* digits = Below(2) == 0 ? kLower : kUpper;
    std::string text;
    for (; value != 0 || text.size() < atLeast; value >>= 4) {
      text.insert(text.begin(), digits[value & 15]);
    }
    return text;
  }

  std::size_t Below(std::size_t bound) {
    m_state = m_state * 1664525u + 1013904223u;
    return (m_state >> 8) % bound;
  }

  LiteralForm m_form;
  LeadBytes m_leadBytes;
  std::uint32_t m_state;
};

}  // namespace quillet::test
