// ArrayElements: the elements of a brace-initialised array that holds what a literal stands
// for, the form a declaration takes when a compiler would refuse the literal. Used by
// Embedding.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "ConversionOptions.h"

namespace quillet {

// A char array's elements are character literals: 'a', '\\', '\n', '\351'; a wider type's are
// character literals for printable ASCII and hexadecimal numbers for the rest: 'a', 0xE9,
// 0x1F600. With u, U and L the value is the text as UTF-8, written as the code units of the
// element type: UTF-16 for char16_t, and for wchar_t when `wideIsUtf16`, else UTF-32; a byte
// that starts no character of UTF-8 is the code unit of its value. A line
// ends after each LF and before it grows past a hundred columns, so a text reads as lines in a
// diff.
class ArrayElements {
 public:
  ArrayElements(LiteralPrefix prefix, bool wideIsUtf16) noexcept;

  // Appends the elements of the next bytes of the value.
  void Put(std::string_view value, std::string& out);
  // Appends the terminator, 0, which ends the array as the literal's ends it.
  void Finish(std::string& out);

 private:
  void PutUnit(char32_t unit, std::string& out);
  void PutCodePoint(char32_t codePoint, std::string& out);
  // Puts the character at `bytes`, which is whole or no character, and gives its length.
  std::size_t PutCharacter(const unsigned char* bytes, std::size_t available, std::string& out);

  LiteralPrefix m_prefix;
  bool m_utf16;                           // the code units are UTF-16
  std::size_t m_column = 0;               // of the line being written
  std::array<unsigned char, 4> m_held{};  // a UTF-8 character cut by the end of a Put
  std::size_t m_heldLength = 0;
};

}  // namespace quillet
