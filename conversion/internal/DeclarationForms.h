// DeclarationForms: the declarations Convert writes, as templates that Declaration fills in
// to write them and the decoder reads as its grammar. A template is C++ as it is written, with
// `$word` standing for what each declaration puts there:
//   $element   the element type (char16_t), $view the view type (u16string_view)
//   $name      the declared name, $array the array's (NAME_data under a view)
//   $count     how many code units the literal holds: a number, or for L the $wide_count
//   $wrapped_count  the same in parentheses where it is the $wide_count
//   $utf16, $utf32  the two counts of an L literal, for each width of wchar_t
//   $literal   the literal's pieces, $elements an array's elements
//   $alignment the bytes an aligned array's address is a multiple of
// The first $literal or $elements cuts a form into what comes before the data and after it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "internal/DecoderText.h"

namespace quillet::declaration_forms {

// Where the word of letters, digits and underscores that starts at `from` ends: a `$word`'s
// name, or a word of C++.
constexpr std::size_t WordEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && decoding::IsWordByte(static_cast<unsigned char>(text[from]))) {
    ++from;
  }
  return from;
}

inline constexpr std::string_view kInclude = "#include <string_view>\r\n";
// Only Clang has the warning of a long literal; other compilers skip the lines, and so warn of
// no pragma.
inline constexpr std::string_view kQuietLength =
    "#if defined(__clang__)\r\n"
    "#pragma clang diagnostic push\r\n"
    "#pragma clang diagnostic ignored \"-Woverlength-strings\"\r\n"
    "#endif\r\n";
inline constexpr std::string_view kLoudAgain =
    "#if defined(__clang__)\r\n"
    "#pragma clang diagnostic pop\r\n"
    "#endif\r\n";
// Every form declares inline variables and asserts with no message, both C++17's.
inline constexpr unsigned kFormsStandard = 17;
inline constexpr std::string_view kAligned = "alignas($alignment) ";
inline constexpr std::string_view kArrayOpening = "inline constexpr $element $array[] = ";
inline constexpr std::string_view kDeclaredLiteral = "$literal;\r\n";
inline constexpr std::string_view kBraced = "{\r\n$elements};\r\n";
// A compiler that read the file in another encoding, or cut it, fails instead of building
// other bytes.
inline constexpr std::string_view kSizeCheck =
    "static_assert(sizeof $array / sizeof $array[0] == $wrapped_count + 1);\r\n";
inline constexpr std::string_view kViewOpening = "inline constexpr std::$view $name{";
// A view of a literal that a compiler read shorter has no byte at its end; of one read longer,
// not the terminator.
inline constexpr std::string_view kViewedLiteral =
    "$literal, $count};\r\nstatic_assert($name.data()[$name.size()] == 0);\r\n";
inline constexpr std::string_view kViewOfArray =
    "inline constexpr std::$view $name{$array, $count};\r\n";
// wchar_t is UTF-16 on Windows, UTF-32 elsewhere.
inline constexpr std::string_view kWideCount = "sizeof(wchar_t) == 2 ? $utf16 : $utf32";

// A form's templates, one after another; the unused ones at the end are empty.
using Form = std::array<std::string_view, 8>;

// What a declaration writes: a view or the array, of the literal or as a brace-initialised
// array (when a compiler would refuse the literal), quiet about its length or not, an array
// aligned or not.
constexpr Form WrittenForm(bool view, bool array, bool quiet, bool aligned = false) {
  Form form{};
  std::size_t size = 0;
  const auto add = [&](std::string_view part) { form[size++] = part; };
  if (view) {
    add(kInclude);
  }
  if (quiet) {
    add(kQuietLength);
  }
  if (view && !array) {
    add(kViewOpening);
    add(kViewedLiteral);
  } else {
    if (aligned) {
      add(kAligned);
    }
    add(kArrayOpening);
    add(array ? kBraced : kDeclaredLiteral);
    add(kSizeCheck);
    if (view) {
      add(kViewOfArray);
    }
  }
  if (quiet) {
    add(kLoudAgain);
  }
  return form;
}

// The declaration alone, without its check, which is read too.
constexpr Form UncheckedForm(bool array) {
  return {kArrayOpening, array ? kBraced : kDeclaredLiteral};
}

}  // namespace quillet::declaration_forms
