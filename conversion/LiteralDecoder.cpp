// LiteralDecoder: one state per place a byte can be in; each byte moves the state on. Outside
// the pieces the bytes make tokens (words, punctuators, the literal, the end), which the forms
// of kForms judge.
#include "LiteralDecoder.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <utility>

#include "Utf8.h"

namespace quillet {

namespace {

// What follows a lead byte and a quote is held until another quote comes (the first was the
// lead byte's trail) or the input ends (it ended the literal); past this much, the two are
// taken for one character. The longest that follows a literal, the check of a declaration,
// is far shorter but for names of thousands of letters.
constexpr std::size_t kMaxHeld = 64 * 1024;

bool IsSpace(unsigned char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v' ||
         byte == '\f';
}

bool IsLetter(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte == '_';
}

bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

bool IsWordByte(unsigned char byte) { return IsLetter(byte) || IsDigit(byte); }

// A character of a raw string's delimiter: one of the basic character set but space, (, ),
// backslash and the control characters.
bool IsDelimiterByte(unsigned char byte) {
  static constexpr std::string_view kPunctuation = "_{}[]#<>%:;.?*+-/^&|~!=,\"'";
  return IsWordByte(byte) || kPunctuation.find(static_cast<char>(byte)) != std::string_view::npos;
}

int HexValue(unsigned char byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  return -1;
}

// The byte of a simple escape's letter; -1 for a letter that is none.
int SimpleEscape(unsigned char letter) {
  switch (letter) {
    case '\'':
    case '"':
    case '?':
    case '\\':
      return letter;
    case 'a':
      return '\a';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'v':
      return '\v';
    default:
      return -1;
  }
}

std::string Printable(unsigned char byte) {
  if (byte > 0x20 && byte < 0x7F) {
    return std::string("'") + static_cast<char>(byte) + "'";
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

// The text in single quotes, built by appending: g++ 12 sees a false overlap in "'" + text.
std::string Quoted(std::string_view text, std::string_view more = {}) {
  std::string quoted;
  quoted.reserve(text.size() + more.size() + 2);
  quoted.push_back('\'');
  quoted.append(text);
  quoted.append(more);
  quoted.push_back('\'');
  return quoted;
}

// The text as the string literal that spells it, "-Wall", built as Quoted is.
std::string InQuotes(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

// 0x and four hex digits, or six above 0xFFFF.
std::string Hex(char32_t value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "0x";
  for (int shift = value > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) {
    text.push_back(kHex[(value >> shift) & 15]);
  }
  return text;
}

// A char array also takes a u8 literal (C++20 as amended by P2513), the bytes the same.
bool ElementTypeTakes(LiteralPrefix elementType, LiteralPrefix prefix) {
  return prefix == elementType ||
         (elementType == LiteralPrefix::kNone && prefix == LiteralPrefix::kUtf8);
}

std::string PrefixesOfElementType(LiteralPrefix elementType) {
  return elementType == LiteralPrefix::kNone
             ? "no prefix or u8"
             : "the prefix " + std::string(EncodingOf(elementType).spelling);
}

std::string PrefixNamed(LiteralPrefix prefix) {
  return prefix == LiteralPrefix::kNone ? "no prefix"
                                        : "the prefix " + std::string(EncodingOf(prefix).spelling);
}

// The syntax outside the pieces. Each form is a sequence of tokens, a literal being one token
// however many pieces it has. The forms are matched side by side, a token at a time, and a form
// that does not take a token is dropped. A later form (a static_assert after the declaration,
// a std::string_view declaration, a brace-initialised array) is another row of kForms, perhaps
// with a kind of step of its own.
enum class Expect : unsigned char {
  kLiteral,
  kEnd,
  kKeyword,      // the word `spelling`
  kElementType,  // one of kElementTypes
  kViewType,     // one of kViewTypes
  kName,         // any word
  kNumber,       // a word of digits
  kPunctuator,   // the byte `spelling`
  kElements,     // an array's elements, numbers and character literals, with commas between
  kOperand,      // a string literal spelled `spelling`, a directive's, which is no data
};

struct SyntaxStep {
  Expect expect;
  std::string_view spelling = {};
};

constexpr SyntaxStep kBareLiteral[] = {{Expect::kLiteral}, {Expect::kEnd}};

// The steps of several parts, one after another: arrays of steps, or parts joined before.
template <class Part>
constexpr std::size_t kStepCount = std::tuple_size_v<Part>;
template <std::size_t kSize>
constexpr std::size_t kStepCount<SyntaxStep[kSize]> = kSize;

template <class... Parts>
constexpr auto Joined(const Parts&... parts) {
  std::array<SyntaxStep, (kStepCount<Parts> + ...)> joined{};
  auto at = joined.begin();
  ((at = std::copy(std::begin(parts), std::end(parts), at)), ...);
  return joined;
}

// What --declare writes: inline constexpr char NAME[] = <literal>; and a line break, then the
// check that the array holds what the literal was written to hold:
// static_assert(sizeof NAME / sizeof NAME[0] == N + 1); and with L, a length for each width of
// wchar_t: (sizeof(wchar_t) == 2 ? UTF16 : UTF32) + 1. The declaration alone is read too.
constexpr SyntaxStep kArrayOpening[] = {
    {Expect::kKeyword, "inline"}, {Expect::kKeyword, "constexpr"},
    {Expect::kElementType},       {Expect::kName},
    {Expect::kPunctuator, "["},   {Expect::kPunctuator, "]"},
    {Expect::kPunctuator, "="},
};
constexpr SyntaxStep kDeclaredLiteral[] = {{Expect::kLiteral}, {Expect::kPunctuator, ";"}};
constexpr SyntaxStep kCheckSteps[] = {
    {Expect::kKeyword, "static_assert"},
    {Expect::kPunctuator, "("},
    {Expect::kKeyword, "sizeof"},
    {Expect::kName},
    {Expect::kPunctuator, "/"},
    {Expect::kKeyword, "sizeof"},
    {Expect::kName},
    {Expect::kPunctuator, "["},
    {Expect::kNumber},
    {Expect::kPunctuator, "]"},
    {Expect::kPunctuator, "="},
    {Expect::kPunctuator, "="},
};
constexpr SyntaxStep kLength[] = {{Expect::kNumber}};
constexpr SyntaxStep kWideLengths[] = {
    {Expect::kPunctuator, "("}, {Expect::kKeyword, "sizeof"},
    {Expect::kPunctuator, "("}, {Expect::kKeyword, "wchar_t"},
    {Expect::kPunctuator, ")"}, {Expect::kPunctuator, "="},
    {Expect::kPunctuator, "="}, {Expect::kNumber},
    {Expect::kPunctuator, "?"}, {Expect::kNumber},
    {Expect::kPunctuator, ":"}, {Expect::kNumber},
    {Expect::kPunctuator, ")"},
};
constexpr SyntaxStep kCheckClose[] = {{Expect::kPunctuator, "+"},
                                      {Expect::kNumber},
                                      {Expect::kPunctuator, ")"},
                                      {Expect::kPunctuator, ";"}};
constexpr SyntaxStep kEndOnly[] = {{Expect::kEnd}};

// What --view writes: #include <string_view>, then inline constexpr std::u16string_view
// NAME{<literal>, N}; (the view type of the prefix; with L, a length for each width of
// wchar_t), then static_assert(NAME.data()[NAME.size()] == 0); which a literal that a compiler
// read shorter or longer fails.
constexpr SyntaxStep kInclude[] = {
    {Expect::kPunctuator, "#"},        {Expect::kKeyword, "include"}, {Expect::kPunctuator, "<"},
    {Expect::kKeyword, "string_view"}, {Expect::kPunctuator, ">"},
};
constexpr SyntaxStep kViewOpening[] = {
    {Expect::kKeyword, "inline"},
    {Expect::kKeyword, "constexpr"},
    {Expect::kKeyword, "std"},
    {Expect::kPunctuator, ":"},
    {Expect::kPunctuator, ":"},
    {Expect::kViewType},
    {Expect::kName},
    {Expect::kPunctuator, "{"},
};
constexpr SyntaxStep kViewedLiteral[] = {{Expect::kLiteral}, {Expect::kPunctuator, ","}};
constexpr SyntaxStep kWideLength[] = {
    {Expect::kKeyword, "sizeof"},
    {Expect::kPunctuator, "("},
    {Expect::kKeyword, "wchar_t"},
    {Expect::kPunctuator, ")"},
    {Expect::kPunctuator, "="},
    {Expect::kPunctuator, "="},
    {Expect::kNumber},
    {Expect::kPunctuator, "?"},
    {Expect::kNumber},
    {Expect::kPunctuator, ":"},
    {Expect::kNumber},
};
constexpr SyntaxStep kViewCheckSteps[] = {
    {Expect::kPunctuator, "}"},
    {Expect::kPunctuator, ";"},
    {Expect::kKeyword, "static_assert"},
    {Expect::kPunctuator, "("},
    {Expect::kName},
    {Expect::kPunctuator, "."},
    {Expect::kKeyword, "data"},
    {Expect::kPunctuator, "("},
    {Expect::kPunctuator, ")"},
    {Expect::kPunctuator, "["},
    {Expect::kName},
    {Expect::kPunctuator, "."},
    {Expect::kKeyword, "size"},
    {Expect::kPunctuator, "("},
    {Expect::kPunctuator, ")"},
    {Expect::kPunctuator, "]"},
    {Expect::kPunctuator, "="},
    {Expect::kPunctuator, "="},
    {Expect::kNumber},
    {Expect::kPunctuator, ")"},
    {Expect::kPunctuator, ";"},
};

// The data as a brace-initialised array, when a compiler would refuse the literal: the same
// declaration, alone or with the check, with {elements} for the literal, its last element the
// terminator 0.
// A view of it names the array NAME_data, checks it, then declares the view of it:
// inline constexpr std::string_view NAME{NAME_data, N};
constexpr SyntaxStep kBraced[] = {{Expect::kPunctuator, "{"},
                                  {Expect::kElements},
                                  {Expect::kPunctuator, "}"},
                                  {Expect::kPunctuator, ";"}};
constexpr SyntaxStep kViewedArray[] = {{Expect::kName}, {Expect::kPunctuator, ","}};
constexpr SyntaxStep kViewOfArrayEnd[] = {{Expect::kPunctuator, "}"}, {Expect::kPunctuator, ";"}};

// What --embed puts around a declaration: Clang's warning for a long literal silenced before
// it, and on again after it, on Clang alone.
constexpr SyntaxStep kOnClang[] = {
    {Expect::kPunctuator, "#"}, {Expect::kKeyword, "if"},        {Expect::kKeyword, "defined"},
    {Expect::kPunctuator, "("}, {Expect::kKeyword, "__clang__"}, {Expect::kPunctuator, ")"},
};
constexpr SyntaxStep kDiagnostic[] = {
    {Expect::kPunctuator, "#"},
    {Expect::kKeyword, "pragma"},
    {Expect::kKeyword, "clang"},
    {Expect::kKeyword, "diagnostic"},
};
constexpr SyntaxStep kPush[] = {{Expect::kKeyword, "push"}};
constexpr SyntaxStep kIgnored[] = {{Expect::kKeyword, "ignored"},
                                   {Expect::kOperand, "-Woverlength-strings"}};
constexpr SyntaxStep kPop[] = {{Expect::kKeyword, "pop"}};
constexpr SyntaxStep kEndIf[] = {{Expect::kPunctuator, "#"}, {Expect::kKeyword, "endif"}};
constexpr auto kQuietLength = Joined(kOnClang, kDiagnostic, kPush, kDiagnostic, kIgnored, kEndIf);
constexpr auto kLoudAgain = Joined(kOnClang, kDiagnostic, kPop, kEndIf);

// Each declaration but the bare one, as it is (up to its end) and as --embed writes it.
constexpr auto kViewBody = Joined(kViewOpening, kViewedLiteral, kLength, kViewCheckSteps);
constexpr auto kWideViewBody = Joined(kViewOpening, kViewedLiteral, kWideLength, kViewCheckSteps);
constexpr auto kCheckedBody =
    Joined(kArrayOpening, kDeclaredLiteral, kCheckSteps, kLength, kCheckClose);
constexpr auto kCheckedWideBody =
    Joined(kArrayOpening, kDeclaredLiteral, kCheckSteps, kWideLengths, kCheckClose);
constexpr auto kArrayBody = Joined(kArrayOpening, kBraced, kCheckSteps, kLength, kCheckClose);
constexpr auto kWideArrayBody =
    Joined(kArrayOpening, kBraced, kCheckSteps, kWideLengths, kCheckClose);
constexpr auto kViewOfArrayBody =
    Joined(kArrayBody, kViewOpening, kViewedArray, kLength, kViewOfArrayEnd);
constexpr auto kWideViewOfArrayBody =
    Joined(kWideArrayBody, kViewOpening, kViewedArray, kWideLength, kViewOfArrayEnd);

constexpr auto kDeclaration = Joined(kArrayOpening, kDeclaredLiteral, kEndOnly);
constexpr auto kCheckedDeclaration = Joined(kCheckedBody, kEndOnly);
constexpr auto kCheckedWideDeclaration = Joined(kCheckedWideBody, kEndOnly);
constexpr auto kView = Joined(kInclude, kViewBody, kEndOnly);
constexpr auto kWideView = Joined(kInclude, kWideViewBody, kEndOnly);
constexpr auto kUncheckedArray = Joined(kArrayOpening, kBraced, kEndOnly);
constexpr auto kArray = Joined(kArrayBody, kEndOnly);
constexpr auto kWideArray = Joined(kWideArrayBody, kEndOnly);
constexpr auto kViewOfArray = Joined(kInclude, kViewOfArrayBody, kEndOnly);
constexpr auto kWideViewOfArray = Joined(kInclude, kWideViewOfArrayBody, kEndOnly);
constexpr auto kQuietDeclaration = Joined(kQuietLength, kCheckedBody, kLoudAgain, kEndOnly);
constexpr auto kQuietWideDeclaration = Joined(kQuietLength, kCheckedWideBody, kLoudAgain, kEndOnly);
constexpr auto kQuietView = Joined(kInclude, kQuietLength, kViewBody, kLoudAgain, kEndOnly);
constexpr auto kQuietWideView = Joined(kInclude, kQuietLength, kWideViewBody, kLoudAgain, kEndOnly);
constexpr auto kQuietArray = Joined(kQuietLength, kArrayBody, kLoudAgain, kEndOnly);
constexpr auto kQuietWideArray = Joined(kQuietLength, kWideArrayBody, kLoudAgain, kEndOnly);
constexpr auto kQuietViewOfArray =
    Joined(kInclude, kQuietLength, kViewOfArrayBody, kLoudAgain, kEndOnly);
constexpr auto kQuietWideViewOfArray =
    Joined(kInclude, kQuietLength, kWideViewOfArrayBody, kLoudAgain, kEndOnly);

// When no form takes a token, the first that fitted until then names what was expected: the
// bare literal comes first, so its messages are those of a decoder that reads no declaration.
constexpr std::span<const SyntaxStep> kForms[] = {kBareLiteral,
                                                  kDeclaration,
                                                  kCheckedDeclaration,
                                                  kCheckedWideDeclaration,
                                                  kView,
                                                  kWideView,
                                                  kUncheckedArray,
                                                  kArray,
                                                  kWideArray,
                                                  kViewOfArray,
                                                  kWideViewOfArray,
                                                  kQuietDeclaration,
                                                  kQuietWideDeclaration,
                                                  kQuietView,
                                                  kQuietWideView,
                                                  kQuietArray,
                                                  kQuietWideArray,
                                                  kQuietViewOfArray,
                                                  kQuietWideViewOfArray};
constexpr unsigned kFormCount = std::size(kForms);
static_assert(kFormCount <= 32, "a bit a form");

}  // namespace

bool LiteralDecoder::Fail(std::string what, std::size_t line, std::size_t column) {
  m_problem = {line, column, std::move(what)};
  m_where = Where::kFailed;
  return false;
}

bool LiteralDecoder::CanBeginWord(unsigned char letter) const {
  const bool prefixLetter = letter == 'u' || letter == 'U' || letter == 'L' || letter == 'R';
  if (m_inLiteral && prefixLetter) {
    return true;  // another piece
  }
  for (unsigned form = 0; form < kFormCount; ++form) {
    if ((m_forms >> form & 1) == 0 || m_step >= kForms[form].size()) {
      continue;
    }
    const SyntaxStep& step = kForms[form][m_step];
    switch (step.expect) {
      case Expect::kLiteral:
        if (prefixLetter) return true;
        break;
      case Expect::kKeyword:
        if (static_cast<char>(letter) == step.spelling.front()) return true;
        break;
      case Expect::kElementType:
        for (const Encoding& encoding : kEncodings) {
          if (static_cast<char>(letter) == encoding.elementType.front()) return true;
        }
        break;
      case Expect::kViewType:
        for (const Encoding& encoding : kEncodings) {
          if (static_cast<char>(letter) == encoding.viewType.front()) return true;
        }
        break;
      case Expect::kName:
        if (IsLetter(letter)) return true;
        break;
      case Expect::kNumber:
      case Expect::kElements:
        if (IsDigit(letter)) return true;
        break;
      case Expect::kEnd:
      case Expect::kPunctuator:
      case Expect::kOperand:
        break;
    }
  }
  return false;
}

unsigned LiteralDecoder::FormsTaking(const Token& token) const {
  const std::string_view word = m_wordLong ? std::string_view() : Word();
  unsigned taking = 0;
  for (unsigned form = 0; form < kFormCount; ++form) {
    if ((m_forms >> form & 1) == 0 || m_step >= kForms[form].size()) {
      continue;
    }
    const SyntaxStep& step = kForms[form][m_step];
    bool takes = false;
    switch (step.expect) {
      case Expect::kLiteral:
      case Expect::kOperand:
        takes = token.kind == TokenKind::kLiteral;
        break;
      case Expect::kEnd:
        takes = token.kind == TokenKind::kEnd;
        break;
      case Expect::kKeyword:
        takes = token.kind == TokenKind::kWord && word == step.spelling;
        break;
      case Expect::kElementType:
        for (const Encoding& encoding : kEncodings) {
          takes = takes || (token.kind == TokenKind::kWord && word == encoding.elementType);
        }
        break;
      case Expect::kViewType:
        for (const Encoding& encoding : kEncodings) {
          takes = takes || (token.kind == TokenKind::kWord && word == encoding.viewType);
        }
        break;
      case Expect::kName:
        takes = token.kind == TokenKind::kWord && IsLetter(static_cast<unsigned char>(m_word[0]));
        break;
      case Expect::kNumber:
        takes = token.kind == TokenKind::kWord && !word.empty() &&
                std::all_of(word.begin(), word.end(), [](char c) { return IsDigit(c); });
        break;
      case Expect::kPunctuator:
        takes = token.kind == TokenKind::kPunctuator &&
                static_cast<char>(token.punctuator) == step.spelling.front();
        break;
      case Expect::kElements:
        break;  // the elements take their own tokens, and the } after them moves on
    }
    if (takes) {
      taking |= 1u << form;
    }
  }
  return taking;
}

std::string LiteralDecoder::Expected() const {
  for (unsigned form = 0; form < kFormCount; ++form) {
    if ((m_forms >> form & 1) == 0 || m_step >= kForms[form].size()) {
      continue;
    }
    const SyntaxStep& step = kForms[form][m_step];
    switch (step.expect) {
      case Expect::kLiteral:
        return "a string literal";
      case Expect::kEnd:
        // After the literal, another piece may come too.
        return m_inLiteral ? "a string literal" : "the end of the input";
      case Expect::kKeyword:
      case Expect::kPunctuator:
        return Quoted(step.spelling);
      case Expect::kElementType:
        return "char, char8_t, char16_t, char32_t or wchar_t";
      case Expect::kViewType:
        return "string_view, u8string_view, u16string_view, u32string_view or wstring_view";
      case Expect::kName:
        return "a name";
      case Expect::kNumber:
        return "a number";
      case Expect::kElements:
        return m_elementDue ? "an element of the array" : "',' or '}'";
      case Expect::kOperand:
        return InQuotes(step.spelling);
    }
  }
  return "the end of the input";
}

std::string LiteralDecoder::Named(const Token& token) const {
  switch (token.kind) {
    case TokenKind::kWord:
      return Quoted(Word(), m_wordLong ? "..." : "");
    case TokenKind::kPunctuator:
      return Printable(token.punctuator);
    case TokenKind::kLiteral:
      return "a string literal";
    case TokenKind::kEnd:
      break;
  }
  return "the end of the input";
}

bool LiteralDecoder::Take(const Token& token, std::size_t line, std::size_t column) {
  if (token.kind == TokenKind::kEnd && m_step == 0) {
    return Fail("no string literal", line, column);
  }
  if (!m_operand.empty() && token.kind != TokenKind::kLiteral) {
    // The directive's literal has ended: it must be the one the form has.
    if (m_operandText != m_operand) {
      return Fail("expected " + InQuotes(m_operand) + ", found " + InQuotes(m_operandText),
                  m_openLine, m_openColumn);
    }
    m_operand = {};
  }
  const unsigned taking = FormsTaking(token);
  if (taking == 0) {
    return Fail("expected " + Expected() + ", found " + Named(token), line, column);
  }
  if (token.kind == TokenKind::kWord) {
    for (unsigned form = 0; form < kFormCount; ++form) {
      if ((taking >> form & 1) == 0) {
        continue;
      }
      const Expect expect = kForms[form][m_step].expect;
      if (expect == Expect::kElementType || expect == Expect::kViewType) {
        for (const Encoding& encoding : kEncodings) {
          if (Word() ==
              (expect == Expect::kElementType ? encoding.elementType : encoding.viewType)) {
            m_hasElementType = true;
            m_elementType = encoding.prefix;
          }
        }
      }
    }
  }
  if (token.kind == TokenKind::kLiteral) {
    // A directive's literal is no data: what it denotes is kept apart, to be checked.
    for (unsigned form = 0; form < kFormCount; ++form) {
      if ((taking >> form & 1) != 0 && kForms[form][m_step].expect == Expect::kOperand) {
        m_operand = kForms[form][m_step].spelling;
        m_operandText.clear();
      }
    }
  }
  m_forms = taking;
  ++m_step;
  m_inLiteral = token.kind == TokenKind::kLiteral;
  if (AtElements()) {
    m_elementDue = true;
    m_hasHeldElement = false;
    m_highSurrogate = 0;
  }
  return true;
}

bool LiteralDecoder::AtElements() const {
  for (unsigned form = 0; form < kFormCount; ++form) {
    if ((m_forms >> form & 1) != 0 && m_step < kForms[form].size() &&
        kForms[form][m_step].expect == Expect::kElements) {
      return true;
    }
  }
  return false;
}

bool LiteralDecoder::TakeElement(char32_t value, std::size_t line, std::size_t column,
                                 std::string& out) {
  if (!m_elementDue) {
    return Fail("expected ',' or '}' between the elements of the array", line, column);
  }
  if (m_hasHeldElement && !PutElement(m_heldElement, m_heldElementLine, m_heldElementColumn, out)) {
    return false;
  }
  m_hasHeldElement = true;
  m_heldElement = value;
  m_heldElementLine = line;
  m_heldElementColumn = column;
  m_elementDue = false;
  return true;
}

bool LiteralDecoder::TakeNumberElement(std::string& out) {
  const std::string_view word = Word();
  const bool hex = word.size() > 1 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
  const unsigned base = hex ? 16 : word[0] == '0' ? 8 : 10;
  std::uint64_t value = 0;
  const std::string_view digits = word.substr(hex ? 2 : 0);
  for (const char c : digits) {
    const int digit = HexValue(static_cast<unsigned char>(c));
    if (digit < 0 || static_cast<unsigned>(digit) >= base) {
      return Fail("no number: " + Quoted(word, m_wordLong ? "..." : ""), m_wordLine, m_wordColumn);
    }
    value = std::min<std::uint64_t>(value * base + static_cast<unsigned>(digit), kMaxCodePoint + 1);
  }
  if (digits.empty() || m_wordLong || value > kMaxCodePoint) {
    return Fail("no code unit: " + Quoted(word, m_wordLong ? "..." : ""), m_wordLine, m_wordColumn);
  }
  return TakeElement(static_cast<char32_t>(value), m_wordLine, m_wordColumn, out);
}

bool LiteralDecoder::TakeArrayPunctuator(unsigned char byte) {
  if (byte == ',') {
    if (m_elementDue) {
      return Fail("expected an element of the array, found ','");
    }
    m_elementDue = true;
    return true;
  }
  if (!m_hasHeldElement || m_heldElement != 0) {
    return Fail("the array does not end with its terminator 0");
  }
  if (m_highSurrogate != 0) {
    return Fail("high surrogate " + Hex(m_highSurrogate) + " without its low one",
                m_heldElementLine, m_heldElementColumn);
  }
  ++m_step;  // past the elements, to the } after them
  return Take({TokenKind::kPunctuator, byte}, m_line, m_column);
}

bool LiteralDecoder::PutElement(char32_t value, std::size_t line, std::size_t column,
                                std::string& out) {
  const std::string type(EncodingOf(m_elementType).elementType);
  switch (m_elementType) {
    case LiteralPrefix::kNone:
    case LiteralPrefix::kUtf8:
      if (value > 0xFF) {
        return Fail(Hex(value) + " does not fit in " + type, line, column);
      }
      out.push_back(static_cast<char>(value));
      return true;
    case LiteralPrefix::kUtf16:
    case LiteralPrefix::kWide:
      if (m_highSurrogate != 0) {
        if (value < 0xDC00 || value > kLastSurrogate) {
          return Fail("high surrogate " + Hex(m_highSurrogate) + " without its low one", line,
                      column);
        }
        AppendUtf8(0x10000 + ((m_highSurrogate - kFirstSurrogate) << 10) + (value - 0xDC00), out);
        m_highSurrogate = 0;
        return true;
      }
      if (value >= kFirstSurrogate && value < 0xDC00) {
        m_highSurrogate = value;
        return true;
      }
      if (m_elementType == LiteralPrefix::kUtf16 && value > 0xFFFF) {
        return Fail(Hex(value) + " does not fit in " + type, line, column);
      }
      break;
    case LiteralPrefix::kUtf32:
      break;
  }
  if (!IsScalarValue(value)) {
    return Fail(Hex(value) + " is a surrogate, which stands for no character", line, column);
  }
  AppendUtf8(value, out);
  return true;
}

bool LiteralDecoder::EndWord(unsigned char byte, std::string& out) {
  if (AtElements()) {
    m_where = Where::kBetween;
    return TakeNumberElement(out) && Step(byte, out);
  }
  m_where = Where::kBetween;
  if (byte == '"' && !m_wordLong) {
    std::string_view word = Word();
    const bool raw = !word.empty() && word.back() == 'R';
    if (raw) {
      word.remove_suffix(1);
    }
    for (const Encoding& encoding : kEncodings) {
      if (word == encoding.spelling) {
        if (m_wordAfterQuote) {
          return Fail("prefix " + std::string(Word()) +
                          " right after a closing quote reads as a literal suffix: pieces need "
                          "white space between them",
                      m_wordLine, m_wordColumn);
        }
        return OpenPiece(encoding.prefix, raw, m_wordLine, m_wordColumn);
      }
    }
  }
  if (!Take({TokenKind::kWord}, m_wordLine, m_wordColumn)) {
    return false;
  }
  return Step(byte, out);
}

bool LiteralDecoder::OpenPiece(LiteralPrefix prefix, bool raw, std::size_t line,
                               std::size_t column) {
  if (m_inLiteral) {
    if (prefix != LiteralPrefix::kNone && m_encoding == LiteralPrefix::kNone) {
      return Fail("prefix " + std::string(EncodingOf(prefix).spelling) +
                      " after a piece without one: the prefix must come on the first piece",
                  line, column);
    }
    if (prefix != LiteralPrefix::kNone && prefix != m_encoding) {
      return Fail("prefix " + std::string(EncodingOf(prefix).spelling) +
                      " differs from the literal's prefix " +
                      std::string(EncodingOf(m_encoding).spelling),
                  line, column);
    }
  } else {
    if (!Take({TokenKind::kLiteral}, line, column)) {
      return false;
    }
    if (m_hasElementType && !ElementTypeTakes(m_elementType, prefix)) {
      const std::string type(EncodingOf(m_elementType).elementType);
      return Fail("element type " + type + " takes " + PrefixesOfElementType(m_elementType) +
                      ", found " + PrefixNamed(prefix),
                  line, column);
    }
    m_encoding = prefix;
  }
  m_openLine = line;
  m_openColumn = column;
  m_pieceLeadBytes = m_encoding == LiteralPrefix::kNone && !raw && m_leadBytes.HasLeadBytes();
  if (raw) {
    m_delimiterLength = 0;
    m_delimiterLine = m_line;  // the quote is the byte being read
    m_delimiterColumn = m_column + 1;
    m_where = Where::kRawDelimiter;
  } else {
    m_where = Where::kInside;
  }
  return true;
}

bool LiteralDecoder::ReadHeldAgain(std::string& out) {
  const std::string held = std::move(m_held);
  m_held.clear();
  const std::size_t line = m_line;
  const std::size_t column = m_column;
  m_line = m_heldLine;
  m_column = m_heldColumn;
  if (!Decode(held, out)) {
    return false;
  }
  m_line = line;
  m_column = column;
  return true;
}

void LiteralDecoder::BeginBackslash(Where number) {
  m_spliceReturn = number;
  m_backslashLine = m_line;
  m_backslashColumn = m_column;
  m_blank = 0;
  m_where = Where::kBackslash;
}

void LiteralDecoder::PutCodeUnit(char32_t value, std::string& out) const {
  if (m_encoding == LiteralPrefix::kNone || m_encoding == LiteralPrefix::kUtf8) {
    out.push_back(static_cast<char>(value));
  } else {
    AppendUtf8(value, out);  // checked to be a scalar value
  }
}

bool LiteralDecoder::EscapeLetter(unsigned char letter, std::string& out) {
  m_escapeLine = m_backslashLine;
  m_escapeColumn = m_backslashColumn;
  if (const int simple = SimpleEscape(letter); simple >= 0) {
    out.push_back(static_cast<char>(simple));
    m_where = Where::kInside;
  } else if (letter >= '0' && letter <= '7') {
    m_value = letter - '0';
    m_digits = 1;
    m_where = Where::kOctal;
  } else if (letter == 'x') {
    m_value = 0;
    m_digits = 0;
    m_where = Where::kHex;
  } else if (letter == 'u' || letter == 'U') {
    if (m_pieceLeadBytes) {
      return Fail(
          "universal character name in a literal without prefix: its bytes depend on the "
          "compiler's execution character set",
          m_escapeLine, m_escapeColumn);
    }
    m_value = 0;
    m_digits = 0;
    m_nameDigits = letter == 'u' ? 4 : 8;
    m_where = Where::kUcn;
  } else {
    return Fail("unknown escape sequence: backslash and " + Printable(letter), m_escapeLine,
                m_escapeColumn);
  }
  return true;
}

bool LiteralDecoder::NotASplice(unsigned char shown, std::string& out) {
  if (m_spliceReturn != Where::kInside && !EndNumber(m_spliceReturn, out)) {
    return false;
  }
  return Fail("unknown escape sequence: backslash and " + Printable(shown), m_backslashLine,
              m_backslashColumn);
}

bool LiteralDecoder::EndNumber(Where number, std::string& out) {
  if (number == Where::kUcn) {
    const std::string spelling(m_nameSpelling.data(), m_digits);
    return Fail(std::string("incomplete universal character name \\") +
                    (m_nameDigits == 4 ? "u" : "U") + spelling,
                m_escapeLine, m_escapeColumn);
  }
  if (number == Where::kOctal) {
    if (m_value > EncodingOf(m_encoding).largestEscape) {
      return Fail("octal escape sequence out of range", m_escapeLine, m_escapeColumn);
    }
  } else {
    if (m_digits == 0) {
      return Fail("\\x used with no following hex digits", m_escapeLine, m_escapeColumn);
    }
    if (m_value >= kFirstSurrogate && m_value <= kLastSurrogate &&
        EncodingOf(m_encoding).largestEscape > 0xFF) {
      return Fail(
          "hex escape sequence " + Hex(m_value) + " is a surrogate, which has no UTF-8 form",
          m_escapeLine, m_escapeColumn);
    }
  }
  PutCodeUnit(m_value, out);
  m_where = Where::kInside;
  return true;
}

bool LiteralDecoder::EndUniversalCharacterName(std::string& out) {
  const std::string spelling =
      std::string(m_nameDigits == 4 ? "\\u" : "\\U") + std::string(m_nameSpelling.data(), m_digits);
  if (m_value > kMaxCodePoint) {
    return Fail(spelling + " is outside the UCS codespace", m_escapeLine, m_escapeColumn);
  }
  if (!IsScalarValue(m_value)) {
    return Fail(spelling + " is not a valid universal character", m_escapeLine, m_escapeColumn);
  }
  AppendUtf8(m_value, out);
  m_where = Where::kInside;
  return true;
}

bool LiteralDecoder::Step(unsigned char byte, std::string& out) {
  switch (m_where) {
    case Where::kBetween: {
      const bool afterQuote = m_afterQuote;
      m_afterQuote = false;
      if (byte == '"') {
        return OpenPiece(LiteralPrefix::kNone, false, m_line, m_column);
      }
      if (byte == '/') {
        m_where = Where::kSlash;
      } else if (IsLetter(byte) || (IsDigit(byte) && CanBeginWord(byte))) {
        if (!CanBeginWord(byte)) {
          return Fail("expected " + Expected() + ", found " + Printable(byte));
        }
        m_word[0] = static_cast<char>(byte);
        m_wordLength = 1;
        m_wordLong = false;
        m_wordLine = m_line;
        m_wordColumn = m_column;
        m_wordAfterQuote = afterQuote;
        m_where = Where::kWord;
      } else if (byte == '\'' && AtElements()) {
        m_openLine = m_line;
        m_openColumn = m_column;
        m_where = Where::kCharacter;
      } else if ((byte == ',' || byte == '}') && AtElements()) {
        return TakeArrayPunctuator(byte);
      } else if (!IsSpace(byte)) {
        return Take({TokenKind::kPunctuator, byte}, m_line, m_column);
      }
      return true;
    }
    case Where::kSlash:
      if (byte == '/') {
        m_where = Where::kLineComment;
      } else if (byte == '*') {
        m_where = Where::kBlockComment;
      } else {
        m_where = Where::kBetween;
        return Take({TokenKind::kPunctuator, '/'}, m_line, m_column - 1) && Step(byte, out);
      }
      return true;
    case Where::kLineComment:
      if (byte == '\n') {
        m_where = Where::kBetween;
      }
      return true;
    case Where::kBlockComment:
      if (byte == '*') {
        m_where = Where::kBlockStar;
      }
      return true;
    case Where::kBlockStar:
      m_where = byte == '/'   ? Where::kBetween
                : byte == '*' ? Where::kBlockStar
                              : Where::kBlockComment;
      return true;
    case Where::kWord:
      if (!IsWordByte(byte)) {
        return EndWord(byte, out);
      }
      if (m_wordLength < kMaxWord) {
        m_word[m_wordLength++] = static_cast<char>(byte);
      } else {
        m_wordLong = true;
      }
      return true;
    case Where::kRawDelimiter:
      if (byte == '(') {
        m_where = Where::kRaw;
      } else if (!IsDelimiterByte(byte)) {
        return Fail("invalid character in raw string delimiter: " + Printable(byte));
      } else if (m_delimiterLength == kMaxDelimiter) {
        return Fail("raw string delimiter longer than 16 characters: " +
                        std::string(m_delimiter.data(), m_delimiterLength) + "...",
                    m_delimiterLine, m_delimiterColumn);
      } else {
        m_delimiter[m_delimiterLength++] = static_cast<char>(byte);
      }
      return true;
    case Where::kRaw:
      if (byte == ')') {
        m_matched = 0;
        m_where = Where::kRawClose;
      } else if (byte == '\r') {
        out.push_back('\n');  // and an LF after it is part of the same line break
        m_where = Where::kRawCr;
      } else {
        out.push_back(static_cast<char>(byte));
      }
      return true;
    case Where::kRawCr:
      m_where = Where::kRaw;
      return byte == '\n' || Step(byte, out);
    case Where::kRawClose:
      if (m_matched < m_delimiterLength && static_cast<char>(byte) == m_delimiter[m_matched]) {
        ++m_matched;
        return true;
      }
      if (m_matched == m_delimiterLength && byte == '"') {
        m_where = Where::kBetween;
        m_afterQuote = true;
        return true;
      }
      // Not the end: what was taken for it is text. The delimiter holds no ), so the end can
      // begin no earlier than this byte.
      out.push_back(')');
      out.append(m_delimiter.data(), m_matched);
      m_where = Where::kRaw;
      return Step(byte, out);
    case Where::kInside:
      if (byte == '"') {
        m_where = Where::kBetween;
        m_afterQuote = true;
      } else if (byte == '\\') {
        BeginBackslash(Where::kInside);
      } else if (m_pieceLeadBytes && m_leadBytes.IsLeadByte(byte)) {
        m_lead = static_cast<char>(byte);
        m_where = Where::kTrail;
      } else {
        out.push_back(static_cast<char>(byte));
      }
      return true;
    case Where::kTrail:
      if (byte == '"') {
        m_where = Where::kLeadQuote;
      } else {
        out.push_back(m_lead);
        out.push_back(static_cast<char>(byte));
        m_where = Where::kInside;
      }
      return true;
    case Where::kLeadQuote:
      if (byte != '"' && m_held.size() < kMaxHeld) {
        if (m_held.empty()) {
          m_heldLine = m_line;
          m_heldColumn = m_column;
        }
        m_held.push_back(static_cast<char>(byte));
        return true;
      }
      // Another quote: the first was the lead byte's trail, and what came between is inside
      // the piece.
      out.push_back(m_lead);
      out.push_back('"');
      m_where = Where::kInside;
      return ReadHeldAgain(out) && Step(byte, out);
    case Where::kBackslash:
      if (byte == '\n') {
        m_where = m_spliceReturn;
      } else if (byte == '\r') {
        m_where = Where::kSpliceCr;
      } else if (byte == ' ' || byte == '\t') {
        m_blank = byte;
        m_where = Where::kSpliceBlank;
      } else {
        // The backslash begins an escape, and ends the number it came after.
        if (m_spliceReturn != Where::kInside && !EndNumber(m_spliceReturn, out)) {
          return false;
        }
        return EscapeLetter(byte, out);
      }
      return true;
    case Where::kSpliceBlank:
      if (byte == '\n') {
        m_where = m_spliceReturn;
      } else if (byte == '\r') {
        m_where = Where::kSpliceCr;
      } else if (byte != ' ' && byte != '\t') {
        return NotASplice(m_blank, out);
      }
      return true;
    case Where::kSpliceCr:
      if (byte != '\n') {
        return NotASplice(m_blank != 0 ? m_blank : '\r', out);
      }
      m_where = m_spliceReturn;
      return true;
    case Where::kOctal:
      if (m_digits < 3) {
        if (byte >= '0' && byte <= '7') {
          m_value = m_value * 8 + (byte - '0');
          ++m_digits;
          return true;
        }
        if (byte == '\\') {
          BeginBackslash(Where::kOctal);
          return true;
        }
      }
      return EndNumber(Where::kOctal, out) && Step(byte, out);
    case Where::kHex:
      if (const int digit = HexValue(byte); digit >= 0) {
        m_value = m_value * 16 + static_cast<unsigned>(digit);
        ++m_digits;
        if (m_value > EncodingOf(m_encoding).largestEscape) {
          return Fail(
              m_value > kMaxCodePoint && EncodingOf(m_encoding).largestEscape == kMaxCodePoint
                  ? "hex escape sequence above 0x10FFFF, which has no UTF-8 form"
                  : "hex escape sequence out of range",
              m_escapeLine, m_escapeColumn);
        }
        return true;
      }
      if (byte == '\\') {
        BeginBackslash(Where::kHex);
        return true;
      }
      return EndNumber(Where::kHex, out) && Step(byte, out);
    case Where::kUcn:
      if (const int digit = HexValue(byte); digit >= 0) {
        m_value = m_value * 16 + static_cast<unsigned>(digit);
        m_nameSpelling[m_digits++] = static_cast<char>(byte);
        return m_digits < m_nameDigits || EndUniversalCharacterName(out);
      }
      if (byte == '\\') {
        BeginBackslash(Where::kUcn);
        return true;
      }
      return EndNumber(Where::kUcn, out);
    case Where::kCharacter:
      if (byte == '\\') {
        m_where = Where::kCharacterEscape;
        return true;
      }
      if (byte == '\'' || byte == '\n' || byte == '\r') {
        return Fail(byte == '\'' ? "empty character literal" : "missing terminating ' character",
                    m_openLine, m_openColumn);
      }
      m_value = byte;
      m_where = Where::kCharacterEnd;
      return true;
    case Where::kCharacterEscape:
      if (const int simple = SimpleEscape(byte); simple >= 0) {
        m_value = static_cast<char32_t>(simple);
        m_where = Where::kCharacterEnd;
      } else if (byte >= '0' && byte <= '7') {
        m_value = byte - '0';
        m_digits = 1;
        m_where = Where::kCharacterOctal;
      } else if (byte == 'x') {
        m_value = 0;
        m_digits = 0;
        m_where = Where::kCharacterHex;
      } else {
        return Fail("unknown escape sequence: backslash and " + Printable(byte), m_openLine,
                    m_openColumn);
      }
      return true;
    case Where::kCharacterOctal:
      if (m_digits < 3 && byte >= '0' && byte <= '7') {
        m_value = m_value * 8 + (byte - '0');
        ++m_digits;
        return true;
      }
      if (m_value > 0xFF) {
        return Fail("octal escape sequence out of range", m_openLine, m_openColumn);
      }
      m_where = Where::kCharacterEnd;
      return Step(byte, out);
    case Where::kCharacterHex:
      if (const int digit = HexValue(byte); digit >= 0) {
        m_value = m_value * 16 + static_cast<unsigned>(digit);
        ++m_digits;
        return m_value <= 0xFF ||
               Fail("hex escape sequence out of range", m_openLine, m_openColumn);
      }
      if (m_digits == 0) {
        return Fail("\\x used with no following hex digits", m_openLine, m_openColumn);
      }
      m_where = Where::kCharacterEnd;
      return Step(byte, out);
    case Where::kCharacterEnd:
      if (byte != '\'') {
        return Fail("a character literal in an array holds one character", m_openLine,
                    m_openColumn);
      }
      if (m_elementType != LiteralPrefix::kNone && m_value >= 0x80) {
        return Fail("a character literal past ASCII in an array of " +
                        std::string(EncodingOf(m_elementType).elementType),
                    m_openLine, m_openColumn);
      }
      m_where = Where::kBetween;
      return TakeElement(m_value, m_openLine, m_openColumn, out);
    case Where::kFailed:
      return false;
  }
  return false;
}

bool LiteralDecoder::Decode(std::string_view piece, std::string& decoded) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
  const std::size_t n = piece.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A directive's literal goes apart from the data.
    std::string& out = m_operand.empty() ? decoded : m_operandText;
    // The bulk of a piece: bytes that stand for themselves, copied as a run.
    std::size_t end = i;
    if (m_where == Where::kInside) {
      if (m_pieceLeadBytes) {
        while (end < n && bytes[end] != '"' && bytes[end] != '\\' && bytes[end] != '\n' &&
               !m_leadBytes.IsLeadByte(bytes[end])) {
          ++end;
        }
      } else {
        while (end < n && bytes[end] != '"' && bytes[end] != '\\' && bytes[end] != '\n') {
          ++end;
        }
      }
    } else if (m_where == Where::kRaw) {
      while (end < n && bytes[end] != ')' && bytes[end] != '\r' && bytes[end] != '\n') {
        ++end;
      }
    }
    if (end != i) {
      out.append(piece.data() + i, end - i);
      m_column += end - i;
      i = end;
      if (i == n) {
        break;
      }
    }
    if (!Step(bytes[i], out)) {
      return false;
    }
    if (bytes[i] == '\n') {
      ++m_line;
      m_column = 1;
    } else {
      ++m_column;
    }
  }
  return m_where != Where::kFailed;
}

bool LiteralDecoder::Finish(std::string& out) {
  if (m_finished) {
    return true;
  }
  switch (m_where) {
    case Where::kBetween:
    case Where::kLineComment:
      break;
    case Where::kSlash:
      m_where = Where::kBetween;
      if (!Take({TokenKind::kPunctuator, '/'}, m_line, m_column - 1)) {
        return false;
      }
      break;
    case Where::kWord:
      m_where = Where::kBetween;
      if (!Take({TokenKind::kWord}, m_wordLine, m_wordColumn)) {
        return false;
      }
      break;
    case Where::kLeadQuote:
      // No other quote came: the quote ended the literal, the lead byte a character of its
      // own, and what came after it follows the literal.
      out.push_back(m_lead);
      m_where = Where::kBetween;
      m_afterQuote = true;
      return ReadHeldAgain(out) && Finish(out);
    case Where::kBlockComment:
    case Where::kBlockStar:
      return Fail("unterminated comment");
    case Where::kRawDelimiter:
    case Where::kRaw:
    case Where::kRawCr:
    case Where::kRawClose:
      return Fail("unterminated raw string", m_openLine, m_openColumn);
    case Where::kCharacter:
    case Where::kCharacterEscape:
    case Where::kCharacterOctal:
    case Where::kCharacterHex:
    case Where::kCharacterEnd:
      return Fail("missing terminating ' character", m_openLine, m_openColumn);
    case Where::kFailed:
      return false;
    default:
      return Fail("missing terminating \" character", m_openLine, m_openColumn);
  }
  m_finished = Take({TokenKind::kEnd}, m_line, m_column);
  return m_finished;
}

}  // namespace quillet
