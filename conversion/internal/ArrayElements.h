// ArrayElements: the elements of a brace-initialised array that holds what a literal stands
// for, the form a declaration takes when a compiler would refuse the literal. Used by
// Convert.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "quillet/ConversionOptions.h"
#include "quillet/HeldCharacter.h"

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
  // Puts the characters that `value` settles, and gives how many bytes that is.
  std::size_t PutCharacters(std::string_view value, bool valueEnds, std::string& out);

  LiteralPrefix m_prefix;
  bool m_utf16;              // the code units are UTF-16
  std::size_t m_column = 0;  // of the line being written
  HeldCharacter m_held;      // a UTF-8 character cut by the end of a Put
};

}  // namespace quillet
