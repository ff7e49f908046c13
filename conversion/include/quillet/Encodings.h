// Encodings: what each literal prefix stands for, in one table: how it is spelt, the element
// type and the string view of a declaration of it and the C++ standard that has them, how many
// bytes a code unit takes, the largest value an escape can give, and whether the characters past
// ASCII are written as universal character names. The writer, the declarations, their arrays and
// the decoder all read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillet {

// The literal's encoding prefix. With any but kNone the text is read as UTF-8, whatever lead
// bytes are given.
enum class LiteralPrefix {
  kNone,   // an ordinary literal of the text's bytes
  kUtf8,   // u8: the UTF-8 bytes
  kUtf16,  // u: char16_t code units, made by the compiler
  kUtf32,  // U: char32_t code units, made by the compiler
  kWide,   // L: wchar_t code units, made by the compiler
};

struct Encoding {
  LiteralPrefix prefix;
  std::string_view spelling;     // "", "u8", "u", "U" or "L"
  std::string_view elementType;  // as C++20 has it: char, char8_t, ...
  std::string_view viewType;     // the string view of std: string_view, u8string_view, ...
  unsigned standard;             // the first C++ standard (17, 20) that has both types
  // The bytes of a code unit where a compiler counts a literal's size: wchar_t is 2 bytes on
  // Windows, whose compilers have the limits.
  std::uint8_t unitBytes;
  // The largest value of an octal or hexadecimal escape: a code unit's, and with u, U and L
  // one whose UTF-8 can be given, the largest code point.
  char32_t largestEscape;
  // Every character past ASCII written as a universal character name, so that the compiler
  // makes the code units (u8 does so only for an ASCII literal).
  bool namesCharacters;
};

inline constexpr Encoding kEncodings[] = {
    {LiteralPrefix::kNone, "", "char", "string_view", 17, 1, 0xFF, false},
    {LiteralPrefix::kUtf8, "u8", "char8_t", "u8string_view", 20, 1, 0xFF, false},
    {LiteralPrefix::kUtf16, "u", "char16_t", "u16string_view", 17, 2, 0xFFFF, true},
    {LiteralPrefix::kUtf32, "U", "char32_t", "u32string_view", 17, 4, 0x10FFFF, true},
    {LiteralPrefix::kWide, "L", "wchar_t", "wstring_view", 17, 2, 0x10FFFF, true},
};

[[nodiscard]] constexpr const Encoding& EncodingOf(LiteralPrefix prefix) noexcept {
  return kEncodings[static_cast<int>(prefix)];
}

// Every prefix a literal can be given.
inline constexpr LiteralPrefix kPrefixes[] = {LiteralPrefix::kUtf8, LiteralPrefix::kUtf16,
                                              LiteralPrefix::kUtf32, LiteralPrefix::kWide};

// The prefix that `spelling` spells ("u8", "u", "U" or "L"); none for any other text.
[[nodiscard]] constexpr std::optional<LiteralPrefix> PrefixFromSpelling(std::string_view spelling) {
  for (const LiteralPrefix prefix : kPrefixes) {
    if (spelling == EncodingOf(prefix).spelling) {
      return prefix;
    }
  }
  return std::nullopt;
}

}  // namespace quillet
