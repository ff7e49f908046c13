// Utf8: reading UTF-8 one character at a time, the check that a whole text is UTF-8, and the
// writing of a character in UTF-8, for the prefixed literals, whose text is UTF-8. Used by the
// Escaper, the decoder and quillet-cli.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quillet/HeldCharacter.h"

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

// Appends the one to four bytes of the UTF-8 of `codePoint`, which must be a scalar value.
void AppendUtf8(char32_t codePoint, std::string& out);

// What the bytes at a place in a text hold.
struct Utf8Character {
  enum class Kind {
    kCharacter,  // a whole character of `length` bytes
    kCut,        // the start of one, which the bytes at hand end before it is whole
    kInvalid,    // no character: `problem` says why
  };
  Kind kind;
  char32_t codePoint;   // with kCharacter
  std::size_t length;   // with kCharacter
  const char* problem;  // with kInvalid, such as "a surrogate"
};

// The character at `bytes`, of which `available` (at least one) are at hand. As RFC 3629 has
// it: no overlong form, no surrogate, nothing above U+10FFFF.
[[nodiscard]] Utf8Character ReadUtf8(const unsigned char* bytes, std::size_t available) noexcept;

// Whether a text that comes in pieces is UTF-8, and where it stops being so.
class Utf8Check {
 public:
  // Looks at the next piece; false once the text is known not to be UTF-8.
  bool Feed(std::string_view piece) noexcept;
  // Ends the text: false when it is not UTF-8, a character cut short by the end included.
  bool Finish() noexcept;

  // With false from Feed or Finish: the offset, from 0, of the first byte of the first place
  // that is not UTF-8, and what is wrong there.
  [[nodiscard]] std::uint64_t InvalidAt() const noexcept { return m_invalidAt; }
  [[nodiscard]] const char* Problem() const noexcept { return m_problem; }

 private:
  // Checks what `text`, which starts at byte `start`, settles; gives how many bytes that is.
  std::size_t Check(std::string_view text, bool textEnds, std::uint64_t start) noexcept;

  std::uint64_t m_offset = 0;  // of the first byte after the pieces so far
  HeldCharacter m_held;
  std::uint64_t m_invalidAt = 0;
  const char* m_problem = nullptr;
};

}  // namespace quillet
