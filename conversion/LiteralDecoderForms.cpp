// LiteralDecoderForms: the syntax outside the pieces, the forms a literal may come in, bare or
// declared as the converter declares it, matched a token at a time.
#include <algorithm>
#include <array>
#include <iterator>
#include <span>
#include <tuple>

#include "internal/DeclarationForms.h"
#include "internal/DecoderSyntax.h"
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
  kScopedName,   // a name, or names with :: between them
  kOpenings,     // a header's openings, any number of them (kOpeningSteps)
  kClosings,     // a } for each namespace opened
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
  } else if (word == "name" || word == "array" || word == "inline") {
    form.Add({Expect::kName});
  } else if (word == "namespace") {
    form.Add({Expect::kScopedName});
  } else if (word == "openings") {
    form.Add({Expect::kOpenings});
  } else if (word == "closings") {
    form.Add({Expect::kClosings});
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
// quoted text is a directive's operand; a // comment is skipped; any other byte but a blank
// is a punctuator.
constexpr void AddTemplate(SyntaxForm& form, std::string_view text, bool wide) {
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == ' ' || c == '\r' || c == '\n') {
      ++i;
    } else if (text.substr(i, 2) == "//") {
      i = text.find('\n', i);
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

// The forms of a whole header: each declaration aligned or not, a view or not, quiet about its
// length or not, of a literal or an array, with each width of wchar_t.
constexpr auto kHeaderForms = [] {
  std::array<SyntaxForm, 28> forms{};
  std::size_t size = 0;
  for (const bool aligned : {false, true}) {
    for (const bool quiet : {false, true}) {
      for (const bool array : {false, true}) {
        for (const bool view : {false, true}) {
          // A view of a literal has no array of its own to align.
          if (aligned && view && !array) {
            continue;
          }
          for (const bool wide : {false, true}) {
            forms.at(size++) = FormOf(WrittenForm(view, array, quiet, aligned, true), wide);
          }
        }
      }
    }
  }
  return forms;
}();

// What a header may hold before its declaration, each a sequence of steps, without an end.
constexpr auto kOpeningSteps = [] {
  std::array<SyntaxForm, std::size(declaration_forms::kOpenings)> openings{};
  for (std::size_t i = 0; i < openings.size(); ++i) {
    AddTemplate(openings[i], declaration_forms::kOpenings[i], false);
  }
  return openings;
}();
constexpr unsigned kOpeningCount = std::size(kOpeningSteps);
// The openings that open a namespace, which a } must close, and the table's #include.
constexpr bool OpensNamespace(unsigned opening) {
  return declaration_forms::kOpenings[opening] == declaration_forms::kNamespaceOpening ||
         declaration_forms::kOpenings[opening] == declaration_forms::kInlineOpening;
}
constexpr bool IncludesTable(unsigned opening) {
  return declaration_forms::kOpenings[opening] == declaration_forms::kTableInclude;
}

// When no form takes a token, the first that fitted until then names what was expected: the
// bare literal comes first, so its messages are those of a decoder that reads no declaration.
// Each declaration that Declaration writes is read, a view or not, quiet about its length or
// not, of a literal and of an array, and the declaration alone; and each as a whole header.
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
constexpr unsigned kDeclarationCount = std::size(kFormSteps);
constexpr unsigned kFormCount = kDeclarationCount + std::size(kHeaderForms);

constexpr auto kForms = [] {
  std::array<std::span<const SyntaxStep>, kFormCount> forms{};
  for (unsigned form = 0; form < kFormCount; ++form) {
    forms[form] = form < kDeclarationCount ? kFormSteps[form].Steps()
                                           : kHeaderForms[form - kDeclarationCount].Steps();
  }
  return forms;
}();

// The step that `form` takes next, at `step`: none when the form is no longer one of `forms`,
// or has ended.
template <class Forms>
const SyntaxStep* NextStep(const Forms& forms, std::size_t step, unsigned form) {
  return forms.test(form) && step < kForms[form].size() ? &kForms[form][step] : nullptr;
}

// Whether one of `forms` takes an array's elements next, at `step`.
template <class Forms>
bool ElementsNext(const Forms& forms, std::size_t step) {
  for (unsigned form = 0; form < kFormCount; ++form) {
    const SyntaxStep* const next = NextStep(forms, step, form);
    if (next != nullptr && next->expect == Expect::kElements) {
      return true;
    }
  }
  return false;
}

// Whether `step` takes the token, `word` being a word token's bytes (empty for one too long
// to be kept whole, which begins with `first`).
// The decoder's tokens are its own, so the token's type is given by the call.
template <class Token>
bool StepTakes(const SyntaxStep& step, const Token& token, std::string_view word,
               unsigned char first) {
  using Kind = decltype(token.kind);
  const bool isWord = token.kind == Kind::kWord;
  switch (step.expect) {
    case Expect::kLiteral:
    case Expect::kOperand:
      return token.kind == Kind::kLiteral;
    case Expect::kEnd:
      return token.kind == Kind::kEnd;
    case Expect::kKeyword:
      return isWord && word == step.spelling;
    case Expect::kElementType:
      return isWord && std::any_of(std::begin(kEncodings), std::end(kEncodings),
                                   [&](const Encoding& e) { return word == e.elementType; });
    case Expect::kViewType:
      return isWord && std::any_of(std::begin(kEncodings), std::end(kEncodings),
                                   [&](const Encoding& e) { return word == e.viewType; });
    case Expect::kName:
    case Expect::kScopedName:
      return isWord && IsLetter(first);
    case Expect::kNumber:
      return isWord && !word.empty() &&
             std::all_of(word.begin(), word.end(), [](char c) { return IsDigit(c); });
    case Expect::kPunctuator:
      return token.kind == Kind::kPunctuator &&
             static_cast<char>(token.punctuator) == step.spelling.front();
    case Expect::kElements:  // the elements take their own tokens, and the } after them moves on
    case Expect::kOpenings:  // taken by TakeOpening and TakeClosing
    case Expect::kClosings:
      break;
  }
  return false;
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
      case Expect::kScopedName:
      case Expect::kOpenings:  // the words of an opening, or the declaration's first
      case Expect::kClosings:  // the end, where a word is named as no }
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

LiteralDecoder::FormSet LiteralDecoder::FormsTaking(const Token& token,
                                                    std::string_view word) const {
  FormSet taking;
  for (unsigned form = 0; form < kFormCount; ++form) {
    const SyntaxStep* const next = NextStep(m_forms, m_step, form);
    if (next != nullptr && StepTakes(*next, token, word, static_cast<unsigned char>(m_word[0]))) {
      taking.set(form);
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
      case Expect::kScopedName:
        return "a name";
      case Expect::kOpenings:
        return "'#include', 'namespace' or the declaration";
      case Expect::kClosings:
        return "'}'";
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

std::string LiteralDecoder::Named(const Token& token, std::string_view word) const {
  switch (token.kind) {
    case TokenKind::kWord:
      return word.empty() ? Quoted(Word(), "...") : Quoted(word);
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
  if (m_tableLine != 0) {
    return Fail(
        "this is the table header of a list of files, which holds their paths, not text of its "
        "own: decode the header of one of its files",
        m_tableLine, m_tableColumn);
  }
  return TakeToken(token, m_wordLong ? std::string_view() : Word(), line, column);
}

bool LiteralDecoder::TakeToken(const Token& token, std::string_view word, std::size_t line,
                               std::size_t column) {
  if (AtOpenings()) {
    return TakeOpening(token, word, line, column);
  }
  if (AtClosings()) {
    return TakeClosing(token, word, line, column);
  }
  const FormSet taking = FormsTaking(token, word);
  if (taking.none()) {
    return Fail("expected " + Expected() + ", found " + Named(token, word), line, column);
  }
  if (token.kind == TokenKind::kWord) {
    for (unsigned form = 0; form < kFormCount; ++form) {
      if (!taking.test(form)) {
        continue;
      }
      const Expect expect = kForms[form][m_step].expect;
      if (expect == Expect::kElementType || expect == Expect::kViewType) {
        for (const Encoding& encoding : kEncodings) {
          if (word == (expect == Expect::kElementType ? encoding.elementType : encoding.viewType)) {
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
      if (taking.test(form) && kForms[form][m_step].expect == Expect::kOperand) {
        m_operand = kForms[form][m_step].spelling;
        m_operandText.clear();
      }
    }
  }
  m_forms = taking;
  ++m_step;
  m_inLiteral = token.kind == TokenKind::kLiteral;
  m_atElements = ElementsNext(m_forms, m_step);
  if (m_atElements) {
    m_elementDue = true;
    m_hasHeldElement = false;
    m_highSurrogate = 0;
  }
  return true;
}

bool LiteralDecoder::AtOpenings() const {
  static_assert(kFormCount <= kMostForms, "a bit a form");
  const SyntaxStep* const next = NextStep(m_forms, m_step, kDeclarationCount);
  return next != nullptr && next->expect == Expect::kOpenings;
}

bool LiteralDecoder::AtClosings() const {
  // The header's forms end alike: when the first that still fits is at its closings, they all
  // are.
  for (unsigned form = kDeclarationCount; form < kFormCount; ++form) {
    if (const SyntaxStep* const next = NextStep(m_forms, m_step, form)) {
      return next->expect == Expect::kClosings;
    }
  }
  return false;
}

bool LiteralDecoder::TakeOpening(const Token& token, std::string_view word, std::size_t line,
                                 std::size_t column) {
  const auto named = [&] { return Named(token, word); };
  const bool colon = token.kind == TokenKind::kPunctuator && token.punctuator == ':';
  switch (m_scoped) {
    case Scoped::kNone:
      break;
    case Scoped::kName:
      if (colon) {
        m_scoped = Scoped::kColon;
        return true;
      }
      m_scoped = Scoped::kNone;
      ++m_openingStep;  // the name has ended
      break;
    case Scoped::kColon:
      if (!colon) {
        return Fail("expected ':', found " + named(), line, column);
      }
      m_scoped = Scoped::kColons;
      return true;
    case Scoped::kColons:
      if (token.kind != TokenKind::kWord || !IsLetter(static_cast<unsigned char>(m_word[0]))) {
        return Fail("expected a name, found " + named(), line, column);
      }
      m_scoped = Scoped::kName;
      return true;
  }
  unsigned taking = 0;
  for (unsigned opening = 0; opening < kOpeningCount; ++opening) {
    const std::span<const SyntaxStep> steps = kOpeningSteps[opening].Steps();
    if ((m_openings >> opening & 1) != 0 && m_openingStep < steps.size() &&
        StepTakes(steps[m_openingStep], token, word, static_cast<unsigned char>(m_word[0]))) {
      taking |= 1u << opening;
    }
  }
  if (taking == 0) {
    // No opening, or one begun with what begins the declaration too: the declaration begins.
    const bool fresh = m_openingStep == 0;
    if (fresh || m_openingStep == 1) {
      ++m_step;
      if (fresh) {
        return TakeToken(token, word, line, column);
      }
      if (FormsTaking(m_heldToken, m_heldWord).any()) {
        m_openingStep = 0;
        m_openings = ~0u;
        const std::string held = m_heldWord;
        return TakeToken(m_heldToken, held, m_heldTokenLine, m_heldTokenColumn) &&
               TakeToken(token, word, line, column);
      }
      --m_step;
    }
    for (unsigned opening = 0; opening < kOpeningCount; ++opening) {
      const std::span<const SyntaxStep> steps = kOpeningSteps[opening].Steps();
      if ((m_openings >> opening & 1) != 0 && m_openingStep < steps.size()) {
        const SyntaxStep& step = steps[m_openingStep];
        const std::string expected = step.expect == Expect::kOperand ? InQuotes(step.spelling)
                                     : step.expect == Expect::kName  ? std::string("a name")
                                                                     : Quoted(step.spelling);
        return Fail("expected " + expected + ", found " + named(), line, column);
      }
    }
  }
  if (m_openingStep == 0) {
    m_heldToken = token;
    m_heldWord = word;
    m_heldTokenLine = line;
    m_heldTokenColumn = column;
  }
  m_openings = taking;
  m_inLiteral = token.kind == TokenKind::kLiteral;
  for (unsigned opening = 0; opening < kOpeningCount; ++opening) {
    if ((taking >> opening & 1) == 0) {
      continue;
    }
    const std::span<const SyntaxStep> steps = kOpeningSteps[opening].Steps();
    const SyntaxStep& step = steps[m_openingStep];
    if (step.expect == Expect::kScopedName) {
      m_scoped = Scoped::kName;
      return true;  // the step is left once the name has ended
    }
    if (step.expect == Expect::kOperand) {
      m_operand = step.spelling;
      m_operandText.clear();
    }
    if (m_openingStep + 1 == steps.size()) {
      m_opened += OpensNamespace(opening) ? 1 : 0;
      if (IncludesTable(opening)) {
        m_tableLine = m_heldTokenLine;
        m_tableColumn = m_heldTokenColumn;
      }
      m_openings = ~0u;
      m_openingStep = 0;
      return true;
    }
  }
  ++m_openingStep;
  return true;
}

bool LiteralDecoder::TakeClosing(const Token& token, std::string_view word, std::size_t line,
                                 std::size_t column) {
  if (m_closed == m_opened) {
    ++m_step;
    return TakeToken(token, word, line, column);
  }
  if (token.kind != TokenKind::kPunctuator || token.punctuator != '}') {
    return Fail("expected '}', found " + Named(token, word), line, column);
  }
  ++m_closed;
  return true;
}

}  // namespace quillet
