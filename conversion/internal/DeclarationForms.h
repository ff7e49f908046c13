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
//   $file      the name of the file a header declares, $namespace its namespace (a::b allowed),
//              $inline the inline namespace inside it
//   $openings, $closings  where a header's openings (the include a view needs, the
//              namespaces) and their closings go; the decoder reads any number of openings
//   $first, $entries  a table's first file and how many it has; $path and $entry a file's
//              path literal and declared name
// The first $literal or $elements cuts a form into what comes before the data and after it. A
// // comment is skipped by the decoder, and its $words are written.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "internal/DecoderSyntax.h"

namespace quillet::declaration_forms {

// Where the word of letters, digits and underscores that starts at `from` ends: a `$word`'s
// name, or a word of C++.
constexpr std::size_t WordEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && decoding::IsWordByte(static_cast<unsigned char>(text[from]))) {
    ++from;
  }
  return from;
}

// `text` with each of its $words replaced by what `value` gives for the word.
template <class Value>
std::string Filled(std::string_view text, const Value& value) {
  std::string filled;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t mark = text.find('$', i);
    filled.append(text.substr(i, mark - i));
    if (mark == std::string_view::npos) {
      break;
    }
    const std::size_t end = WordEnd(text, mark + 1);
    filled += value(text.substr(mark + 1, end - mark - 1));
    i = end;
  }
  return filled;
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

// A whole header around the declaration: its file named, included once; then
// the openings, which end in a blank line when there are any, and after the declaration,
// their closings in the reverse order. The target's inline namespace gives its declarations
// a link name of their own, so that two libraries linked together that declare one name each
// keep their own bytes; code names them without it.
inline constexpr std::string_view kHeaderOpening =
    "// $file, declared by quillet-cli: do not edit.\r\n"
    "#pragma once\r\n"
    "$openings";
inline constexpr std::string_view kHeaderClosing = "$closings";
inline constexpr std::string_view kBlankLine = "\r\n";
inline constexpr std::string_view kNamespaceOpening = "namespace $namespace {\r\n";
inline constexpr std::string_view kInlineOpening = "inline namespace $inline {\r\n";
inline constexpr std::string_view kNamespaceClosing = "}  // namespace $namespace\r\n";
inline constexpr std::string_view kInlineClosing = "}  // namespace $inline\r\n";

// The table of a list of files (TableHeader): their headers included beside it, their paths
// sorted, each with the text its header declares. Not text of its own, so the decoder names it
// and reads no further.
inline constexpr std::string_view kTableOpening =
    "// The table $name, written by quillet-cli: do not edit.\r\n"
    "#pragma once\r\n"
    "\r\n";
inline constexpr std::string_view kTableInclude = "#include \"quillet/embedded/Table.h\"\r\n";
inline constexpr std::string_view kEntryInclude = "#include \"$entry.h\"\r\n";
inline constexpr std::string_view kTableDeclaration =
    "inline constexpr quillet::embedded::Table<decltype(quillet::embedded::TextOf($first)), "
    "$entries> $name{{\r\n";
inline constexpr std::string_view kTableEntry =
    "    {$path, quillet::embedded::TextOf($entry)},\r\n";
inline constexpr std::string_view kTableEnd = "}};\r\n";

// What a header may hold between #pragma once and the declaration, as the decoder reads it.
inline constexpr std::string_view kOpenings[] = {kInclude, kNamespaceOpening, kInlineOpening,
                                                 kTableInclude};

// A form's templates, one after another; the unused ones at the end are empty.
using Form = std::array<std::string_view, 12>;

// What a declaration writes: a view or the array, of the literal or as a brace-initialised
// array (when a compiler would refuse the literal), quiet about its length or not, an array
// aligned or not, alone or as a whole header, where the #include a view needs comes outside
// the namespaces.
constexpr Form WrittenForm(bool view, bool array, bool quiet, bool aligned = false,
                           bool header = false) {
  Form form{};
  std::size_t size = 0;
  const auto add = [&](std::string_view part) { form.at(size++) = part; };
  if (header) {
    add(kHeaderOpening);
  } else if (view) {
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
  if (header) {
    add(kHeaderClosing);
  }
  return form;
}

// The declaration alone, without its check, which is read too.
constexpr Form UncheckedForm(bool array) {
  return {kArrayOpening, array ? kBraced : kDeclaredLiteral};
}

}  // namespace quillet::declaration_forms
