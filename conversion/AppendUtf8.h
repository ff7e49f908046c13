// AppendUtf8: a Unicode code point written as the one to four bytes of its UTF-8 form, as the
// decoder gives the characters of u8, u, U and L literals and of universal character names.
#pragma once

#include <string>

namespace quillet {

// The highest code point, and the surrogates, which stand for no character of their own and
// have no UTF-8 form.
inline constexpr char32_t kMaxCodePoint = 0x10FFFF;
inline constexpr char32_t kFirstSurrogate = 0xD800;
inline constexpr char32_t kLastSurrogate = 0xDFFF;

// True for a code point that UTF-8 can hold: at most U+10FFFF, and no surrogate.
[[nodiscard]] constexpr bool IsScalarValue(char32_t codePoint) noexcept {
  return codePoint <= kMaxCodePoint && (codePoint < kFirstSurrogate || codePoint > kLastSurrogate);
}

// Appends the UTF-8 of `codePoint`, which must be a scalar value.
inline void AppendUtf8(char32_t codePoint, std::string& out) {
  const auto byte = [](char32_t value) { return static_cast<char>(value); };
  if (codePoint < 0x80) {
    out.push_back(byte(codePoint));
  } else if (codePoint < 0x800) {
    const char bytes[] = {byte(0xC0 | (codePoint >> 6)), byte(0x80 | (codePoint & 0x3F))};
    out.append(bytes, 2);
  } else if (codePoint < 0x10000) {
    const char bytes[] = {byte(0xE0 | (codePoint >> 12)), byte(0x80 | ((codePoint >> 6) & 0x3F)),
                          byte(0x80 | (codePoint & 0x3F))};
    out.append(bytes, 3);
  } else {
    const char bytes[] = {byte(0xF0 | (codePoint >> 18)), byte(0x80 | ((codePoint >> 12) & 0x3F)),
                          byte(0x80 | ((codePoint >> 6) & 0x3F)), byte(0x80 | (codePoint & 0x3F))};
    out.append(bytes, 4);
  }
}

}  // namespace quillet
