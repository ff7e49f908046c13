// Declaration: the decoded bytes are counted and dropped as they come, so the count takes fixed
// memory whatever the size of the literal.
#include "quillet/Declaration.h"

#include <algorithm>
#include <iterator>

#include "internal/DeclarationForms.h"
#include "internal/ReservedNames.h"
#include "quillet/Concatenated.h"

namespace quillet {

// Works byte by byte with no state between calls, so a character may be split across two blocks.
// In UTF-8 every byte but the continuation bytes 10xxxxxx starts a code point, and a lead byte
// from 0xF0 starts one past 0xFFFF. F0 9F 98 80 adds 4 bytes, 1 code point and 1 past 0xFFFF.
void CodeUnitCount::Add(std::string_view value) noexcept {
  m_bytes += value.size();
  for (const char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    m_codePoints += (byte & 0xC0) != 0x80 ? 1 : 0;
    m_past0xFFFF += byte >= 0xF0 ? 1 : 0;
  }
}

// A code point past 0xFFFF takes two UTF-16 units, hence the second term. For the bytes 61 F0 9F
// 98 80 the result is 5 without a prefix, 3 in UTF-16 and 2 in UTF-32. The terminating null is not
// counted, and `wideIsUtf16` matters to the wide prefix alone.
std::uint64_t CodeUnitCount::Units(LiteralPrefix prefix, bool wideIsUtf16) const noexcept {
  switch (prefix) {
    case LiteralPrefix::kNone:
    case LiteralPrefix::kUtf8:
      return m_bytes;
    case LiteralPrefix::kUtf16:
      return m_codePoints + m_past0xFFFF;
    case LiteralPrefix::kUtf32:
      break;
    case LiteralPrefix::kWide:
      return wideIsUtf16 ? m_codePoints + m_past0xFFFF : m_codePoints;
  }
  return m_codePoints;
}

// The view returned points into m_decoded, so it holds only until the next Read or Finish. After a
// failure nothing more is decoded and the views are empty.
std::string_view DeclaredLength::Read(std::string_view literal) {
  m_decoded.clear();
  if (m_good) {
    m_good = m_decoder.Decode(literal, m_decoded);
    m_count.Add(m_decoded);
  }
  return m_decoded;
}

// The decoder's own Finish is skipped after an earlier failure. What it still gives is counted
// here, so the count is complete only after this call.
bool DeclaredLength::Finish(std::string_view& value) {
  m_decoded.clear();
  m_good = m_good && m_decoder.Finish(m_decoded);
  m_count.Add(m_decoded);
  value = m_decoded;
  return m_good;
}

namespace {

using declaration_forms::Form;

// What each $word of the templates stands for in this declaration; the counts only once the
// literal is read.
class Filling {
 public:
  // The count is null while the opening is filled, so the words that need a count may stand only
  // after the data in a form.
  Filling(const Declaration& declaration, const CodeUnitCount* count)
      : m_declaration(declaration), m_count(count) {}

  [[nodiscard]] std::string Filled(std::string_view text) const {
    return declaration_forms::Filled(text, [this](std::string_view word) { return Value(word); });
  }

 private:
  // Some words are templates themselves and go back through Filled, so such a template must not
  // contain its own word, or the calls would never end. A word that matches no test is taken for
  // $wrapped_count, so a new word needs a test of its own.
  [[nodiscard]] std::string Value(std::string_view word) const {
    const LiteralPrefix prefix = m_declaration.prefix;
    const bool wide = prefix == LiteralPrefix::kWide;
    if (word == "element") {
      return std::string(EncodingOf(prefix).elementType);
    }
    if (word == "view") {
      return std::string(EncodingOf(prefix).viewType);
    }
    if (word == "name") {
      return m_declaration.name;
    }
    // With a view, the plain name belongs to the view and the array behind it takes a suffix: logo
    // gives logo_data.
    if (word == "array") {
      return m_declaration.view ? m_declaration.name + "_data" : m_declaration.name;
    }
    if (word == "utf16") {
      return std::to_string(m_count->Units(prefix, true));
    }
    if (word == "utf32") {
      return std::to_string(m_count->Units(prefix, false));
    }
    // The size of wchar_t differs between compilers, so a wide literal's count is an expression
    // from a template; the other prefixes have one number.
    if (word == "count") {
      return wide ? Filled(declaration_forms::kWideCount)
                  : std::to_string(m_count->Units(prefix, false));
    }
    if (word == "alignment") {
      return std::to_string(m_declaration.alignment);
    }
    if (word == "file") {
      // The name is in a // comment, which a line break in it would end.
      std::string file = m_declaration.file;
      // The cast keeps bytes from 0x80 up, negative where char is signed, from passing for control
      // bytes, so a UTF-8 file name comes through whole.
      std::replace_if(
          file.begin(), file.end(),
          [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
      return file;
    }
    if (word == "namespace") {
      return m_declaration.namespaceName;
    }
    if (word == "inline") {
      return m_declaration.inlineNamespace;
    }
    if (word == "openings") {
      return Openings();
    }
    if (word == "closings") {
      return Closings();
    }
    // $wrapped_count
    return wide ? Concatenated({"(", Value("count"), ")"}) : Value("count");
  }

  [[nodiscard]] bool HasNamespaces() const {
    return !m_declaration.namespaceName.empty() || !m_declaration.inlineNamespace.empty();
  }
  // The inline namespace opens inside the outer one. The second blank line is added only when
  // there is a namespace to set apart.
  [[nodiscard]] std::string Openings() const {
    std::string openings(m_declaration.view ? declaration_forms::kInclude : "");
    openings += declaration_forms::kBlankLine;
    if (!m_declaration.namespaceName.empty()) {
      openings += Filled(declaration_forms::kNamespaceOpening);
    }
    if (!m_declaration.inlineNamespace.empty()) {
      openings += Filled(declaration_forms::kInlineOpening);
    }
    if (HasNamespaces()) {
      openings += declaration_forms::kBlankLine;
    }
    return openings;
  }
  // Closes in the reverse order of Openings, the inline namespace first.
  [[nodiscard]] std::string Closings() const {
    std::string closings(HasNamespaces() ? declaration_forms::kBlankLine : "");
    if (!m_declaration.inlineNamespace.empty()) {
      closings += Filled(declaration_forms::kInlineClosing);
    }
    if (!m_declaration.namespaceName.empty()) {
      closings += Filled(declaration_forms::kNamespaceClosing);
    }
    return closings;
  }

  // Both members refer to the caller's objects, so a Filling must not outlive them.
  const Declaration& m_declaration;
  const CodeUnitCount* m_count;
};

// The form's text before its data (`before`) or after it, each template filled on its own,
// since a $word may end one.
std::string FormText(const Declaration& declaration, const Filling& filling, bool before) {
  // The opening and the closing each choose the form anew, so both must be given the same
  // declaration for their halves to fit.
  const Form form =
      declaration_forms::WrittenForm(declaration.view, declaration.array, declaration.quietLength,
                                     declaration.alignment != 0, declaration.header);
  const std::string_view data = declaration.array ? "$elements" : "$literal";
  std::string text;
  bool past = false;  // the data
  // The part that holds the data word is cut in two there. A part such as "= $literal;" gives "= "
  // to the opening, which stops at once, and ";" to the closing, which has skipped every part
  // before it.
  for (const std::string_view part : form) {
    const std::size_t at = part.find(data);
    if (at != std::string_view::npos) {
      if (before) {
        text += filling.Filled(part.substr(0, at));
        break;
      }
      past = true;
      text += filling.Filled(part.substr(at + data.size()));
    } else if (before || past) {
      text += filling.Filled(part);
    }
  }
  return text;
}

}  // namespace

std::string DeclarationOpening(const Declaration& declaration) {
  return FormText(declaration, Filling(declaration, nullptr), true);
}

// The count must be finished before this call, since its numbers are written out here.
std::string DeclarationClosing(const Declaration& declaration, const CodeUnitCount& count) {
  return FormText(declaration, Filling(declaration, &count), false);
}

// The declaration needs whichever is later, the standard of the forms or that of the prefix.
unsigned StandardNeeded(const Declaration& declaration) {
  return std::max(declaration_forms::kFormsStandard, EncodingOf(declaration.prefix).standard);
}

namespace {

// The keywords and alternative tokens of C++20, which no identifier can be.
bool IsKeyword(std::string_view name) {
  // Words that are special only in some places, such as final and override, are absent because
  // they can be identifiers. The search is linear, so the order does not matter to it.
  static constexpr std::string_view kKeywords[] = {
      "alignas",       "alignof",     "and",
      "and_eq",        "asm",         "auto",
      "bitand",        "bitor",       "bool",
      "break",         "case",        "catch",
      "char",          "char16_t",    "char32_t",
      "char8_t",       "class",       "co_await",
      "co_return",     "co_yield",    "compl",
      "concept",       "const",       "const_cast",
      "consteval",     "constexpr",   "constinit",
      "continue",      "decltype",    "default",
      "delete",        "do",          "double",
      "dynamic_cast",  "else",        "enum",
      "explicit",      "export",      "extern",
      "false",         "float",       "for",
      "friend",        "goto",        "if",
      "inline",        "int",         "long",
      "mutable",       "namespace",   "new",
      "noexcept",      "not",         "not_eq",
      "nullptr",       "operator",    "or",
      "or_eq",         "private",     "protected",
      "public",        "register",    "reinterpret_cast",
      "requires",      "return",      "short",
      "signed",        "sizeof",      "static",
      "static_assert", "static_cast", "struct",
      "switch",        "template",    "this",
      "thread_local",  "throw",       "true",
      "try",           "typedef",     "typeid",
      "typename",      "union",       "unsigned",
      "using",         "virtual",     "void",
      "volatile",      "wchar_t",     "while",
      "xor",           "xor_eq"};
  return std::find(std::begin(kKeywords), std::end(kKeywords), name) != std::end(kKeywords);
}

// Accepts ASCII letters, digits and underscores whatever the locale: r2d2 passes, while 2d, class
// and an empty name do not. The test for empty comes first because front() needs a character.
bool IsIdentifier(std::string_view name) {
  const auto letter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (name.empty() || !letter(name.front())) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || digit(c); }) &&
         !IsKeyword(name);
}

}  // namespace

// An empty result means that the name can be used. ReservedNameReason is asked only about names
// that are already identifiers.
std::string NameProblem(std::string_view name) {
  if (!IsIdentifier(name)) {
    return Concatenated({"needs a C++ identifier, not '", name, "'"});
  }
  const std::string_view reserved = ReservedNameReason(name);
  return reserved.empty() ? std::string() : Concatenated({"'", name, "' ", reserved});
}

// Checks a::b one part at a time: the first part is a, `from` moves to 3, and the second is b.
// With no :: left, the length passed to substr is too large and is cut at the end of the name.
std::string NamespaceProblem(std::string_view name) {
  for (std::size_t from = 0;;) {
    const std::size_t colons = name.find("::", from);
    const std::string_view part = name.substr(from, colons - from);
    // An empty part fails here, so ::a, a:: and a::::b are refused. The message quotes the whole
    // name, while NameProblem's quotes just the part.
    if (!IsIdentifier(part)) {
      return Concatenated({"needs C++ identifiers between its ::, not '", name, "'"});
    }
    if (const std::string problem = NameProblem(part); !problem.empty()) {
      return problem;
    }
    if (colons == std::string_view::npos) {
      return {};
    }
    from = colons + 2;
  }
}

}  // namespace quillet
