// LiteralDecoderForms: the syntax outside the pieces, the forms a literal may come in, bare or
// declared as the converter declares it, matched a token at a time.
#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <tuple>

#include "LiteralDecoder.h"
#include "internal/DecoderText.h"

namespace quillet {

using namespace decoding;

namespace {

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

}  // namespace quillet
