// The conversion done step by step with ReplaceAll, in the documented order: the reference
// that the one-pass conversion, LiteralStream and the fuzzing targets are checked against.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ConversionOptions.h"
#include "LeadBytes.h"
#include "ReplaceAll.h"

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
// at most maxPiece bytes. Slow and plain; nothing is shared with the Escaper.
inline std::string StepByStepLiteral(std::string_view source, const ConversionOptions& options,
                                     const LeadBytes& leadBytes) {
  const auto isControl = [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; };
  const auto octal = [](unsigned char byte) {
    return std::string{'\\', static_cast<char>('0' + byte / 64),
                       static_cast<char>('0' + byte / 8 % 8), static_cast<char>('0' + byte % 8)};
  };
  std::vector<std::string> characters;
  for (std::size_t at = 0; at < source.size();) {
    const bool pair =
        leadBytes.IsLeadByte(static_cast<unsigned char>(source[at])) && at + 1 < source.size();
    characters.emplace_back(source.substr(at, pair ? 2 : 1));
    at += pair ? 2 : 1;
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
                 (character.size() == 1 || isControl(static_cast<unsigned char>(character[1])))) {
        text.clear();
        for (const char byte : character) {
          text += octal(static_cast<unsigned char>(byte));
        }
      }
    }
    if (options.ascii && first >= 0x80) {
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

  std::string literal = "\"";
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
