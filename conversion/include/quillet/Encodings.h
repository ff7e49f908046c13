// Encodings: what each literal prefix stands for, in one table: how it is spelt, the element
// type and the string view of a declaration of it and the C++ standard that has them, whether
// the text is read as UTF-8, what a code unit is and how many bytes it takes, the largest value
// an escape can give, and whether the characters past ASCII are written as universal character
// names. The writer, the declarations, their arrays and the decoder all read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillet {

// The literal's encoding prefix.
enum class LiteralPrefix {
  kNone,   // an ordinary literal of the text's bytes
  kUtf8,   // u8: the UTF-8 bytes
  kUtf16,  // u: char16_t code units, made by the compiler
  kUtf32,  // U: char32_t code units, made by the compiler
  kWide,   // L: wchar_t code units, made by the compiler
};

// What one element of the literal's array is.
enum class CodeUnit : std::uint8_t {
  kByte,   // a byte of the text, as it is given or as UTF-8
  kUtf16,  // a UTF-16 code unit
  kUtf32,  // a code point
  kWide,   // a wchar_t: UTF-16 on Windows, UTF-32 elsewhere
};

struct Encoding {
  LiteralPrefix prefix;
  std::string_view spelling;     // "", "u8", "u", "U" or "L"
  std::string_view elementType;  // as C++20 has it: char, char8_t, ...
  std::string_view viewType;     // the string view of std: string_view, u8string_view, ...
  unsigned standard;             // the first C++ standard (17, 20) that has both types
  // The text is read as UTF-8, whatever lead bytes are given, and a code page's text is made
  // UTF-8 first.
  bool readsUtf8;
  CodeUnit unit;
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
    {LiteralPrefix::kNone, "", "char", "string_view", 17, false, CodeUnit::kByte, 1, 0xFF, false},
    {LiteralPrefix::kUtf8, "u8", "char8_t", "u8string_view", 20, true, CodeUnit::kByte, 1, 0xFF,
     false},
    {LiteralPrefix::kUtf16, "u", "char16_t", "u16string_view", 17, true, CodeUnit::kUtf16, 2,
     0xFFFF, true},
    {LiteralPrefix::kUtf32, "U", "char32_t", "u32string_view", 17, true, CodeUnit::kUtf32, 4,
     0x10FFFF, true},
    {LiteralPrefix::kWide, "L", "wchar_t", "wstring_view", 17, true, CodeUnit::kWide, 2, 0x10FFFF,
     true},
};

[[nodiscard]] constexpr const Encoding& EncodingOf(LiteralPrefix prefix) noexcept {
  return kEncodings[static_cast<int>(prefix)];
}

// Whether the code units of `prefix` are UTF-16: wchar_t's are when `wideIsUtf16`.
[[nodiscard]] constexpr bool UnitsAreUtf16(LiteralPrefix prefix, bool wideIsUtf16) noexcept {
  const CodeUnit unit = EncodingOf(prefix).unit;
  return unit == CodeUnit::kUtf16 || (unit == CodeUnit::kWide && wideIsUtf16);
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
