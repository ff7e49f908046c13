// The conversion done step by step with ReplaceAll, in the documented order: the reference
// that the one-pass conversion, LiteralStream and the fuzzing targets are checked against.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ReplaceAll.h"
#include "quillet/ConversionOptions.h"
#include "quillet/LeadBytes.h"

namespace quillet::test {

inline std::string StepByStepCppLiteral(std::string_view source, bool doublePercent,
                                        const LeadBytes& leadBytes) {
  std::string text(source);
  ReplaceAll(text, "\\", "\\\\", leadBytes);
  ReplaceAll(text, "\"", "\\\"", leadBytes);
  if (doublePercent) {
    ReplaceAll(text, "%", "%%", leadBytes);
  }
  ReplaceAll(text, "\r\n", "\\r\\n\"\r\n\"", leadBytes);
  text.insert(text.begin(), '"');
  text.push_back('"');
  return text;
}

inline std::string StepByStepEscapeForHtml(std::string_view source, const LeadBytes& leadBytes) {
  std::string text(source);
  ReplaceAll(text, "&", "&amp;", leadBytes);
  ReplaceAll(text, "<", "&lt;", leadBytes);
  ReplaceAll(text, ">", "&gt;", leadBytes);
  return text;
}

// The command-line converter's options, each rule a step of its own over one character at a
// time: the text is cut into characters, each line break becomes its escape and ends its
// piece, every other character goes through the steps in order (ReplaceAll on its own
// bytes where the rule is a replacement), and the spellings are then packed into pieces of
// at most maxPiece bytes. With a prefix, the characters are those of UTF-8, and each of
// several bytes is spelled as a universal character name where the prefix asks for names.
// Slow and plain; nothing is shared with the Escaper.
inline std::string StepByStepLiteral(std::string_view source, const ConversionOptions& options,
                                     const LeadBytes& givenLeadBytes) {
  const auto isControl = [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; };
  // No byte below 0x40 is a trail byte every compiler takes (only Johab has any).
  const auto isNoTrail = [&](unsigned char byte) { return byte < 0x40 || isControl(byte); };
  const auto octal = [](unsigned char byte) {
    return std::string{'\\', static_cast<char>('0' + byte / 64),
                       static_cast<char>('0' + byte / 8 % 8), static_cast<char>('0' + byte % 8)};
  };
  const bool utf8 = options.prefix != LiteralPrefix::kNone;
  const bool names = utf8 && (options.prefix != LiteralPrefix::kUtf8 || options.ascii);
  const LeadBytes leadBytes = utf8 ? LeadBytes() : givenLeadBytes;
  // The length of the UTF-8 character at `at`, 0 for a byte that starts none: a lead byte,
  // its continuation bytes, and the smallest and largest value of its length.
  const auto utf8Length = [&](std::size_t at) -> std::size_t {
    const auto lead = static_cast<unsigned char>(source[at]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (lead < 0xC0 || lead > 0xF7 || at + length > source.size()) {
      return 0;
    }
    char32_t value = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<unsigned char>(source[at + k]);
      if (byte < 0x80 || byte > 0xBF) {
        return 0;
      }
      value = value << 6 | (byte & 0x3F);
    }
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    return value < smallest || surrogate || value > 0x10FFFF ? 0 : length;
  };
  std::vector<std::string> characters;
  for (std::size_t at = 0; at < source.size();) {
    const auto first = static_cast<unsigned char>(source[at]);
    std::size_t length = 1;
    if (utf8 && first >= 0x80) {
      length = std::max<std::size_t>(utf8Length(at), 1);
    } else if (leadBytes.IsLeadByte(first) && at + 1 < source.size()) {
      length = 2;
    }
    characters.emplace_back(source.substr(at, length));
    at += length;
  }

  struct Spelled {
    std::string spelling;
    bool endsPiece;
  };
  std::vector<Spelled> spelled;
  const bool any = options.lineBreaks == LineBreaks::kAny;
  for (std::size_t c = 0; c < characters.size(); ++c) {
    const std::string& character = characters[c];
    if (character == "\r" && c + 1 < characters.size() && characters[c + 1] == "\n") {
      spelled.push_back({"\\r\\n", true});
      ++c;
      continue;
    }
    if (any && (character == "\n" || character == "\r")) {
      spelled.push_back({character == "\n" ? "\\n" : "\\r", true});
      continue;
    }
    std::string text = character;
    ReplaceAll(text, "\\", "\\\\", leadBytes);
    ReplaceAll(text, "\"", "\\\"", leadBytes);
    if (options.trigraphSafe && text == "?" && c > 0 && characters[c - 1] == "?") {
      text = "\\?";
    }
    if (options.doublePercent) {
      ReplaceAll(text, "%", "%%", leadBytes);
    }
    const auto first = static_cast<unsigned char>(character[0]);
    const bool lead = leadBytes.IsLeadByte(first);
    if (options.escapeControls) {
      static constexpr std::string_view kNamed[] = {"\\a", "\\b", "\\t", "\\n",
                                                    "\\v", "\\f", "\\r"};
      if (!lead && isControl(first)) {
        text = first >= 7 && first <= 13 ? std::string(kNamed[first - 7]) : octal(first);
      } else if (lead &&
                 (character.size() == 1 || isNoTrail(static_cast<unsigned char>(character[1])) ||
                  !leadBytes.IsCharacter(first, static_cast<unsigned char>(character[1])))) {
        text.clear();
        for (const char byte : character) {
          text += octal(static_cast<unsigned char>(byte));
        }
      }
    }
    if (names && character.size() > 1) {
      char32_t value = first & (0x7F >> character.size());
      for (std::size_t k = 1; k < character.size(); ++k) {
        value = value << 6 | (static_cast<unsigned char>(character[k]) & 0x3F);
      }
      static constexpr char kHex[] = "0123456789ABCDEF";
      const int digits = value > 0xFFFF ? 8 : 4;
      text = digits == 8 ? "\\U" : "\\u";
      for (int k = digits - 1; k >= 0; --k) {
        text += kHex[(value >> (4 * k)) & 15];
      }
    } else if ((options.ascii || names) && first >= 0x80) {
      text.clear();
      for (const char byte : character) {
        text += octal(static_cast<unsigned char>(byte));
      }
    }
    if (options.html) {
      ReplaceAll(text, "&", "&amp;", leadBytes);
      ReplaceAll(text, "<", "&lt;", leadBytes);
      ReplaceAll(text, ">", "&gt;", leadBytes);
    }
    spelled.push_back({text, false});
  }

  std::string literal = std::string(EncodingOf(options.prefix).spelling) + "\"";
  std::size_t pieceLength = 0;
  for (const Spelled& one : spelled) {
    if (options.maxPiece != 0 && pieceLength != 0 &&
        pieceLength + one.spelling.size() > options.maxPiece) {
      literal += "\"\r\n\"";
      pieceLength = 0;
    }
    literal += one.spelling;
    pieceLength += one.spelling.size();
    if (one.endsPiece) {
      literal += "\"\r\n\"";
      pieceLength = 0;
    }
  }
  literal += '"';
  return literal;
}

}  // namespace quillet::test
