// LiteralDecoder: the way back, from C++ string literals to the bytes they denote, taking its
// input piece by piece in fixed memory. Used by Decoding, the embedding and the language server.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "quillet/Encodings.h"
#include "quillet/LeadBytes.h"

namespace quillet {

// Reads what MakeLiteral writes, with any options but percent doubling and HTML (whose bytes
// it gives as a compiler does, doubled and as entities), bare or in the declaration that
// Declaration writes, and C++ string literals as a compiler reads them:
//
// - The input: one literal, that is adjacent pieces with white space, line breaks, // and
//   /* */ comments between them; or the declaration `inline constexpr T NAME[] = <literal>;`
//   with white space and comments around its tokens, T being the type of the literal's
//   prefix: char, char8_t, char16_t, char32_t or wchar_t (char also takes u8). Nothing but
//   white space and comments may follow.
// - The array that a declaration is written as when a compiler would refuse the literal:
//   inline constexpr T NAME[] = {elements}; its elements numbers (decimal, octal 0..., hex
//   0x...) and character literals ('a', '\'', '\351', '\x41'; past ASCII only in a char
//   array), each a code unit of T, and the last the terminator 0, which is not given out. A
//   char16_t array, and a wchar_t array (as on Windows), may pair surrogates, which give one
//   character; a char32_t or wchar_t array may hold any code point. The check and the view of
//   the array (inline constexpr std::string_view NAME{NAME_data, N};) may follow it, as
//   Declaration writes them.
// - The whole header that Declaration writes around a declaration: #pragma once, then any
//   number of #include <string_view>, namespace a::b::c { and inline namespace NAME { before
//   the declaration, and a } for each namespace after it. The header of a table of files
//   (TableHeader) is named as such and not read: it holds the paths of files, whose text is
//   in their own headers.
// - Ordinary pieces "...": the simple escapes (\' \" \? \\ \a \b \f \n \r \t \v), octal
//   escapes of one to three digits, hexadecimal escapes, universal character names \uXXXX and
//   \UXXXXXXXX, and line splices: a backslash, any spaces or tabs (as g++ allows), and LF or
//   CR LF, which give nothing, also between the digits of an escape. A backslash that follows
//   the backslash of an escape is the escaped backslash, never a splice, so "\\" and a line
//   break are a backslash and that line break. Any other byte inside the quotes stands for
//   itself, a raw CR or LF too, as the dialog writes them.
// - Raw pieces R"d(...)d", the delimiter d of at most 16 characters of the basic character set
//   but space, (, ), backslash and the controls: every byte stands for itself up to the first
//   )d", a backslash too, but a line break (CR LF, LF or a lone CR) gives LF, as a compiler
//   reads it. Raw and ordinary pieces may alternate.
// - The prefixes u8, u, U and L, before " or R". The literal takes its first piece's prefix;
//   a later piece repeats it or has none, and a prefix needs white space or a comment before
//   it, since right after a closing quote a compiler reads it as a literal suffix. Without a
//   prefix and with u8 a literal gives bytes: an octal or hex escape gives one byte, a
//   universal character name the UTF-8 of its code point (as g++ does with its default
//   execution character set). With u, U and L it gives its text as UTF-8: the bytes inside the
//   quotes are copied (they are taken for UTF-8 text), an escape's value is a code unit, given
//   as the UTF-8 of that value: at most 0xFFFF with u and 0x10FFFF with U and L (read as UTF-32,
//   as on Linux), and no surrogate.
//
// Lead bytes apply inside unprefixed ordinary pieces only. There a lead byte and the byte
// after it are one character, so a trail byte never ends a piece or starts an escape, and a
// universal character name is refused, since its bytes would depend on the compiler's
// execution character set. A lead byte followed by the quote that ends the input (with at
// most white space after it; in the declaration, white space, the ; and white space) is a
// lead byte of its own, as MakeLiteral writes a text that ends with one. Prefixed pieces are
// UTF-8 text, and raw pieces end at a ) that no double-byte code page takes for a trail byte,
// so neither looks at lead bytes. Not read: character literals outside an array, trigraphs,
// user-defined literal suffixes, the delimited escapes \u{...}, \x{...}, \o{...} and \N{...}.
class LiteralDecoder {
 public:
  explicit LiteralDecoder(const LeadBytes& leadBytes) noexcept : m_leadBytes(leadBytes) {}

  // Appends to `out` the bytes that `piece` denotes; false when the input is malformed, and
  // then Problem() says where and why, and nothing more is decoded.
  bool Decode(std::string_view piece, std::string& out);

  // Ends the input: false when it stops inside a piece, a comment or the declaration, or
  // holds no piece.
  bool Finish(std::string& out);

  // Whether the literal read so far is Unicode text, whose bytes given are its UTF-8: one
  // with a prefix, or the array of a prefix's element type.
  [[nodiscard]] bool GivesUnicode() const noexcept {
    return m_encoding != LiteralPrefix::kNone || m_elementType != LiteralPrefix::kNone;
  }

  struct Problem {
    std::size_t line = 0;    // from 1
    std::size_t column = 0;  // from 1, in bytes
    std::string what;
  };
  [[nodiscard]] const Problem& GetProblem() const noexcept { return m_problem; }

 private:
  enum class Where {
    kBetween,  // outside the pieces
    kSlash,    // after a / outside the pieces
    kLineComment,
    kBlockComment,
    kBlockStar,     // after a * in a block comment
    kWord,          // in a word outside the pieces: a prefix, a keyword or a name
    kRawDelimiter,  // after R" and before (
    kRaw,           // inside a raw piece
    kRawCr,         // after a CR inside a raw piece
    kRawClose,      // after ) and some of the delimiter inside a raw piece
    kInside,        // inside an ordinary piece
    kTrail,         // after a lead byte inside a piece
    kLeadQuote,     // after a lead byte and a quote: its trail, or the end of the literal
    kBackslash,     // after a backslash: an escape or a splice
    kSpliceBlank,   // after a backslash and spaces or tabs
    kSpliceCr,      // after a backslash (and blanks) and CR
    kOctal,
    kHex,
    kUcn,  // a universal character name
    // A character literal, an element of an array.
    kCharacter,        // after its opening quote
    kCharacterEscape,  // after its backslash
    kCharacterOctal,
    kCharacterHex,
    kCharacterEnd,  // its one character read: the closing quote must come
    kFailed,
  };

  // A token outside the pieces, as the syntax (in LiteralDecoder.cpp) judges it; a word's
  // bytes are those of m_word.
  enum class TokenKind : unsigned char { kWord, kPunctuator, kLiteral, kEnd };
  struct Token {
    TokenKind kind;
    unsigned char punctuator = 0;  // any byte that begins no other token
  };

  static constexpr std::size_t kMaxDelimiter = 16;
  static constexpr std::size_t kMaxWord = 32;  // a longer word is named by its start

  bool Fail(std::string what, std::size_t line, std::size_t column);
  bool Fail(std::string what) { return Fail(std::move(what), m_line, m_column); }
  bool Step(unsigned char byte, std::string& out);

  // The syntax outside the pieces: whether a word may begin with `letter` here, whether the
  // token would be taken, and taking it (false, with the problem, when it does not fit).
  static constexpr std::size_t kMostForms = 128;
  using FormSet = std::bitset<kMostForms>;
  [[nodiscard]] bool CanBeginWord(unsigned char letter) const;
  [[nodiscard]] FormSet FormsTaking(const Token& token, std::string_view word) const;
  [[nodiscard]] std::string Expected() const;
  [[nodiscard]] std::string Named(const Token& token, std::string_view word) const;
  bool Take(const Token& token, std::size_t line, std::size_t column);
  bool TakeToken(const Token& token, std::string_view word, std::size_t line, std::size_t column);
  // A header's openings and closings, around the declaration: whether the forms still fitting
  // are at them, and taking a token there.
  [[nodiscard]] bool AtOpenings() const;
  [[nodiscard]] bool AtClosings() const;
  bool TakeOpening(const Token& token, std::string_view word, std::size_t line, std::size_t column);
  bool TakeClosing(const Token& token, std::string_view word, std::size_t line, std::size_t column);
  [[nodiscard]] std::string_view Word() const { return {m_word.data(), m_wordLength}; }
  bool EndWord(unsigned char byte, std::string& out);

  // An array's elements: whether the syntax is at them (known once a token is taken, since
  // each element asks), and taking a number, a character literal (its value in m_value), a
  // comma or the closing brace.
  [[nodiscard]] bool AtElements() const { return m_atElements; }
  bool TakeElement(char32_t value, std::size_t line, std::size_t column, std::string& out);
  bool TakeNumberElement(std::string& out);
  bool TakeArrayPunctuator(unsigned char byte);
  bool PutElement(char32_t value, std::size_t line, std::size_t column, std::string& out);

  // A piece opens at its prefix (or quote) at `line` and `column`.
  bool OpenPiece(LiteralPrefix prefix, bool raw, std::size_t line, std::size_t column);
  // Decodes the bytes held after a lead byte and a quote, now that what the quote was is
  // known, from where they were in the input.
  bool ReadHeldAgain(std::string& out);
  void BeginBackslash(Where number);
  bool EscapeLetter(unsigned char letter, std::string& out);
  bool NotASplice(unsigned char shown, std::string& out);
  bool EndNumber(Where number, std::string& out);
  bool EndUniversalCharacterName(std::string& out);
  void PutCodeUnit(char32_t value, std::string& out) const;

  LeadBytes m_leadBytes;
  Where m_where = Where::kBetween;
  std::size_t m_line = 1;
  std::size_t m_column = 1;
  bool m_finished = false;  // Finish found the input whole

  // The syntax: which forms (a bit each) still fit, how many tokens they took, whether the
  // last was the literal (so more pieces may come), and the declared element type.
  FormSet m_forms = FormSet().set();
  std::size_t m_step = 0;
  bool m_inLiteral = false;
  bool m_atElements = false;
  // While the literal of a directive is read (#pragma clang diagnostic ignored "..."): the
  // text it must have, and what it has; empty otherwise.
  std::string_view m_operand;
  std::string m_operandText;
  bool m_hasElementType = false;
  LiteralPrefix m_elementType = LiteralPrefix::kNone;

  // A header's openings: which of them (a bit each) still fit the tokens taken since the last
  // one ended, how many they took, and how far a nested namespace's name a::b has come; how
  // many namespaces were opened and have been closed. An opening's first token is held, since
  // `#` and `inline` may turn out to begin the declaration (#if, inline constexpr).
  enum class Scoped : unsigned char { kNone, kName, kColon, kColons };
  unsigned m_openings = ~0u;
  std::size_t m_openingStep = 0;
  Scoped m_scoped = Scoped::kNone;
  std::size_t m_opened = 0;
  std::size_t m_closed = 0;
  Token m_heldToken{TokenKind::kEnd};
  std::string m_heldWord;
  std::size_t m_heldTokenLine = 0;
  std::size_t m_heldTokenColumn = 0;
  // Where the table header's #include of the table type began, once it is read.
  std::size_t m_tableLine = 0;
  std::size_t m_tableColumn = 0;

  // The word being read, its first kMaxWord bytes.
  std::array<char, kMaxWord> m_word{};
  std::size_t m_wordLength = 0;
  bool m_wordLong = false;
  bool m_wordAfterQuote = false;  // it began right after a closing quote
  std::size_t m_wordLine = 0;
  std::size_t m_wordColumn = 0;

  // The literal and its open piece.
  LiteralPrefix m_encoding = LiteralPrefix::kNone;  // the literal's prefix
  bool m_pieceLeadBytes = false;                    // the lead bytes apply inside the open piece
  bool m_afterQuote = false;                        // the last byte closed a piece
  std::size_t m_openLine = 0;                       // where the open piece began
  std::size_t m_openColumn = 0;
  std::array<char, kMaxDelimiter> m_delimiter{};
  std::size_t m_delimiterLength = 0;
  std::size_t m_delimiterLine = 0;
  std::size_t m_delimiterColumn = 0;
  std::size_t m_matched = 0;  // of the delimiter, after a ) in a raw piece

  // Escapes and splices.
  std::size_t m_escapeLine = 0;  // where the escape being read began
  std::size_t m_escapeColumn = 0;
  std::size_t m_backslashLine = 0;  // where the last backslash was
  std::size_t m_backslashColumn = 0;
  Where m_spliceReturn = Where::kInside;  // where a splice after the backslash goes back to
  unsigned char m_blank = 0;              // the first space or tab after the backslash
  char32_t m_value = 0;                   // of the octal or hex escape or name being read
  unsigned m_digits = 0;
  unsigned m_nameDigits = 0;  // 4 or 8, of the universal character name being read
  std::array<char, 8> m_nameSpelling{};

  // The array being read: whether an element must come next (after { or a comma), the last
  // element, held since the terminator must not be given, and a UTF-16 high surrogate, held
  // for its low one.
  bool m_elementDue = false;
  bool m_hasHeldElement = false;
  char32_t m_heldElement = 0;
  std::size_t m_heldElementLine = 0;
  std::size_t m_heldElementColumn = 0;
  char32_t m_highSurrogate = 0;

  // A lead byte and quote, and what came after them.
  char m_lead = 0;
  std::string m_held;  // what followed a lead byte and a quote, at most kMaxHeld bytes
  std::size_t m_heldLine = 0;
  std::size_t m_heldColumn = 0;

  Problem m_problem;
};

}  // namespace quillet
