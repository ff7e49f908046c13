// Declaration: the decoded bytes are counted and dropped as they come, so the count takes fixed
// memory whatever the size of the literal.
#include "Declaration.h"

#include <algorithm>
#include <iterator>

#include "internal/Concatenated.h"

namespace quillet {

void DeclaredLength::Count(std::string_view decoded) {
  m_bytes += decoded.size();
  for (const char c : decoded) {
    const auto byte = static_cast<unsigned char>(c);
    m_codePoints += (byte & 0xC0) != 0x80 ? 1 : 0;
    m_past0xFFFF += byte >= 0xF0 ? 1 : 0;
  }
}

std::string_view DeclaredLength::Read(std::string_view literal) {
  m_decoded.clear();
  if (m_good) {
    m_good = m_decoder.Decode(literal, m_decoded);
    Count(m_decoded);
  }
  return m_decoded;
}

bool DeclaredLength::Finish(std::string_view& value) {
  m_decoded.clear();
  m_good = m_good && m_decoder.Finish(m_decoded);
  Count(m_decoded);
  value = m_decoded;
  return m_good;
}

std::uint64_t DeclaredLength::Units(LiteralPrefix prefix, bool wideIsUtf16) const {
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

std::string DeclaredLength::Length(LiteralPrefix prefix) const {
  if (prefix != LiteralPrefix::kWide) {
    return std::to_string(Units(prefix, false));
  }
  // wchar_t is UTF-16 on Windows, UTF-32 elsewhere.
  return Concatenated({"sizeof(wchar_t) == 2 ? ", std::to_string(Units(prefix, true)), " : ",
                       std::to_string(Units(prefix, false))});
}

namespace {

// A view of an array has the array under a name of its own.
std::string ArrayName(const Declaration& declaration) {
  return declaration.view ? declaration.name + "_data" : declaration.name;
}

// static_assert(sizeof NAME / sizeof NAME[0] == N + 1);
std::string SizeCheck(const std::string& name, const DeclaredLength& length, LiteralPrefix prefix) {
  const bool wide = prefix == LiteralPrefix::kWide;
  return Concatenated({"static_assert(sizeof ", name, " / sizeof ", name, "[0] == ",
                       wide ? "(" : "", length.Length(prefix), wide ? ")" : "", " + 1);\r\n"});
}

// Only Clang has the warning; other compilers skip the lines, and so warn of no pragma.
constexpr char kQuietLength[] =
    "#if defined(__clang__)\r\n"
    "#pragma clang diagnostic push\r\n"
    "#pragma clang diagnostic ignored \"-Woverlength-strings\"\r\n"
    "#endif\r\n";
constexpr char kLoudAgain[] =
    "#if defined(__clang__)\r\n"
    "#pragma clang diagnostic pop\r\n"
    "#endif\r\n";

}  // namespace

std::string DeclarationOpening(const Declaration& declaration) {
  const char* const include = declaration.view ? "#include <string_view>\r\n" : "";
  const char* const quiet = declaration.quietLength ? kQuietLength : "";
  if (declaration.view && !declaration.array) {
    return Concatenated({include, quiet, "inline constexpr std::",
                         EncodingOf(declaration.prefix).viewType, " ", declaration.name, "{"});
  }
  return Concatenated({include, quiet, "inline constexpr ",
                       EncodingOf(declaration.prefix).elementType, " ", ArrayName(declaration),
                       "[] = ", declaration.array ? "{\r\n" : ""});
}

std::string DeclarationClosing(const Declaration& declaration, const DeclaredLength& length) {
  const std::string& name = declaration.name;
  const std::string count = length.Length(declaration.prefix);
  if (declaration.view && !declaration.array) {
    // A view of a literal that a compiler read shorter has no byte at its end; of one read
    // longer, not the terminator.
    return Concatenated({", ", count, "};\r\nstatic_assert(", name, ".data()[", name,
                         ".size()] == 0);\r\n", declaration.quietLength ? kLoudAgain : ""});
  }
  const std::string array = ArrayName(declaration);
  std::string closing = Concatenated(
      {declaration.array ? "};\r\n" : ";\r\n", SizeCheck(array, length, declaration.prefix)});
  if (declaration.view) {
    closing += Concatenated({"inline constexpr std::", EncodingOf(declaration.prefix).viewType, " ",
                             name, "{", array, ", ", count, "};\r\n"});
  }
  if (declaration.quietLength) {
    closing += kLoudAgain;
  }
  return closing;
}

namespace {

// The keywords and alternative tokens of C++20, which no identifier can be.
bool IsKeyword(std::string_view name) {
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

std::string NameProblem(std::string_view name) {
  return IsIdentifier(name) ? std::string()
                            : Concatenated({"needs a C++ identifier, not '", name, "'"});
}

}  // namespace quillet
