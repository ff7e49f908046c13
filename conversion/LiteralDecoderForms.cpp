// LiteralDecoderForms: the syntax outside the pieces, the forms a literal may come in, bare or
// declared as the converter declares it, matched a token at a time.
#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <tuple>

#include "internal/DeclarationForms.h"
#include "internal/DecoderText.h"
#include "quillet/LiteralDecoder.h"

namespace quillet {

using namespace decoding;

// Called where a template holds a $word that no step stands for, which no constant expression
// can call: the forms are made when the program is compiled, so such a template stops the
// build. Never defined, since it is never called while the program runs.
void UnknownTemplateWord();

namespace {

// The syntax outside the pieces. Each form is a sequence of tokens, a literal being one token
// however many pieces it has, made from the templates that the converter writes. The forms are
// matched side by side, a token at a time, and a form that does not take a token is dropped.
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

// A form's steps, made from its templates when the program is compiled.
struct SyntaxForm {
  static constexpr std::size_t kMostSteps = 112;
  std::array<SyntaxStep, kMostSteps> steps{};
  std::size_t size = 0;

  constexpr void Add(SyntaxStep step) { steps.at(size++) = step; }
  [[nodiscard]] constexpr std::span<const SyntaxStep> Steps() const { return {steps.data(), size}; }
};

constexpr void AddTemplate(SyntaxForm& form, std::string_view text, bool wide);

constexpr void AddTemplateWord(SyntaxForm& form, std::string_view word, bool wide) {
  if (word == "element") {
    form.Add({Expect::kElementType});
  } else if (word == "view") {
    form.Add({Expect::kViewType});
  } else if (word == "name" || word == "array") {
    form.Add({Expect::kName});
  } else if (word == "literal") {
    form.Add({Expect::kLiteral});
  } else if (word == "elements") {
    form.Add({Expect::kElements});
  } else if (word == "utf16" || word == "utf32" || word == "alignment" ||
             ((word == "count" || word == "wrapped_count") && !wide)) {
    form.Add({Expect::kNumber});
  } else if (word == "count") {
    AddTemplate(form, declaration_forms::kWideCount, false);
  } else if (word == "wrapped_count") {
    form.Add({Expect::kPunctuator, "("});
    AddTemplate(form, declaration_forms::kWideCount, false);
    form.Add({Expect::kPunctuator, ")"});
  } else {
    UnknownTemplateWord();
  }
}

// The template's tokens as steps: a word of digits takes any number, another word itself; a
// quoted text is a directive's operand; any other byte but a blank is a punctuator.
constexpr void AddTemplate(SyntaxForm& form, std::string_view text, bool wide) {
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == ' ' || c == '\r' || c == '\n') {
      ++i;
    } else if (c == '"') {
      const std::size_t end = text.find('"', i + 1);
      form.Add({Expect::kOperand, text.substr(i + 1, end - i - 1)});
      i = end + 1;
    } else if (c == '$' || IsWordByte(static_cast<unsigned char>(c))) {
      const std::size_t start = c == '$' ? i + 1 : i;
      const std::size_t end = declaration_forms::WordEnd(text, start);
      const std::string_view word = text.substr(start, end - start);
      if (c == '$') {
        AddTemplateWord(form, word, wide);
      } else if (std::all_of(word.begin(), word.end(),
                             [](char d) { return IsDigit(static_cast<unsigned char>(d)); })) {
        form.Add({Expect::kNumber});
      } else {
        form.Add({Expect::kKeyword, word});
      }
      i = end;
    } else {
      form.Add({Expect::kPunctuator, text.substr(i, 1)});
      ++i;
    }
  }
}

// A declaration's steps, as far as the end of the input; with L, its counts for each width of
// wchar_t.
constexpr SyntaxForm FormOf(const declaration_forms::Form& parts, bool wide) {
  SyntaxForm form;
  for (const std::string_view part : parts) {
    AddTemplate(form, part, wide);
  }
  form.Add({Expect::kEnd});
  return form;
}

constexpr SyntaxForm BareLiteral() {
  SyntaxForm form;
  form.Add({Expect::kLiteral});
  form.Add({Expect::kEnd});
  return form;
}

using declaration_forms::UncheckedForm;
using declaration_forms::WrittenForm;

// When no form takes a token, the first that fitted until then names what was expected: the
// bare literal comes first, so its messages are those of a decoder that reads no declaration.
// Each declaration that Declaration writes is read, a view or not, quiet about its length or
// not, of a literal and of an array, and the declaration alone.
constexpr SyntaxForm kFormSteps[] = {
    BareLiteral(),
    FormOf(UncheckedForm(false), false),
    FormOf(WrittenForm(false, false, false), false),
    FormOf(WrittenForm(false, false, false), true),
    FormOf(WrittenForm(true, false, false), false),
    FormOf(WrittenForm(true, false, false), true),
    FormOf(UncheckedForm(true), false),
    FormOf(WrittenForm(false, true, false), false),
    FormOf(WrittenForm(false, true, false), true),
    FormOf(WrittenForm(true, true, false), false),
    FormOf(WrittenForm(true, true, false), true),
    FormOf(WrittenForm(false, false, true), false),
    FormOf(WrittenForm(false, false, true), true),
    FormOf(WrittenForm(true, false, true), false),
    FormOf(WrittenForm(true, false, true), true),
    FormOf(WrittenForm(false, true, true), false),
    FormOf(WrittenForm(false, true, true), true),
    FormOf(WrittenForm(true, true, true), false),
    FormOf(WrittenForm(true, true, true), true),
    // Arrays aligned: a view of a literal has no array of its own to align.
    FormOf(WrittenForm(false, false, false, true), false),
    FormOf(WrittenForm(false, false, false, true), true),
    FormOf(WrittenForm(false, true, false, true), false),
    FormOf(WrittenForm(false, true, false, true), true),
    FormOf(WrittenForm(true, true, false, true), false),
    FormOf(WrittenForm(true, true, false, true), true),
    FormOf(WrittenForm(false, false, true, true), false),
    FormOf(WrittenForm(false, false, true, true), true),
    FormOf(WrittenForm(false, true, true, true), false),
    FormOf(WrittenForm(false, true, true, true), true),
    FormOf(WrittenForm(true, true, true, true), false),
    FormOf(WrittenForm(true, true, true, true), true),
};
constexpr unsigned kFormCount = std::size(kFormSteps);
static_assert(kFormCount <= 32, "a bit a form");

constexpr auto kForms = [] {
  std::array<std::span<const SyntaxStep>, kFormCount> forms{};
  for (unsigned form = 0; form < kFormCount; ++form) {
    forms[form] = kFormSteps[form].Steps();
  }
  return forms;
}();

// The step that `form` takes next, at `step`: none when the form is no longer one of `forms`,
// or has ended.
const SyntaxStep* NextStep(unsigned forms, std::size_t step, unsigned form) {
  return (forms >> form & 1) != 0 && step < kForms[form].size() ? &kForms[form][step] : nullptr;
}

}  // namespace

bool LiteralDecoder::CanBeginWord(unsigned char letter) const {
  const bool prefixLetter = letter == 'u' || letter == 'U' || letter == 'L' || letter == 'R';
  if (m_inLiteral && prefixLetter) {
    return true;  // another piece
  }
  for (unsigned form = 0; form < kFormCount; ++form) {
    const SyntaxStep* const next = NextStep(m_forms, m_step, form);
    if (next == nullptr) {
      continue;
    }
    const SyntaxStep& step = *next;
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
    const SyntaxStep* const next = NextStep(m_forms, m_step, form);
    if (next == nullptr) {
      continue;
    }
    const SyntaxStep& step = *next;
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
    const SyntaxStep* const next = NextStep(m_forms, m_step, form);
    if (next == nullptr) {
      continue;
    }
    const SyntaxStep& step = *next;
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
    const SyntaxStep* const next = NextStep(m_forms, m_step, form);
    if (next != nullptr && next->expect == Expect::kElements) {
      return true;
    }
  }
  return false;
}

}  // namespace quillet
