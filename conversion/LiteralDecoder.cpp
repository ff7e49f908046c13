// LiteralDecoder: one state per place a byte can be in; each byte moves the state on. Outside
// the pieces the bytes make tokens (words, punctuators, the literal, the end), which the forms
// (LiteralDecoderForms) judge; an array's elements are taken by LiteralDecoderElements.
#include "quillet/LiteralDecoder.h"

#include <utility>

#include "internal/DecoderSyntax.h"
#include "quillet/Utf8.h"

namespace quillet {

using namespace decoding;

namespace {

// What follows a lead byte and a quote is held until another quote comes (the first was the
// lead byte's trail) or the input ends (it ended the literal); past this much, the two are
// taken for one character. The longest that follows a literal, the check of a declaration,
// is far shorter but for names of thousands of letters.
constexpr std::size_t kMaxHeld = 64 * 1024;

}  // namespace

// Returns false so that callers can write `return Fail(...)`. The state it sets makes Step refuse
// further bytes.
bool LiteralDecoder::Fail(std::string what, std::size_t line, std::size_t column) {
  m_problem = {line, column, std::move(what)};
  m_where = Where::kFailed;
  return false;
}

// `byte` is the first byte after the word and does not belong to it. The state goes back to
// kBetween before that byte is passed to Step, so it is judged as the start of something new.
bool LiteralDecoder::EndWord(unsigned char byte, std::string& out) {
  if (AtElements()) {
    m_where = Where::kBetween;
    return TakeNumberElement(out) && Step(byte, out);
  }
  m_where = Where::kBetween;
  // Only a quote that touches the word can make it a prefix. A word too long for m_word is kept
  // cut short, so it is not compared: its stored beginning could match by chance.
  if (byte == '"' && !m_wordLong) {
    std::string_view word = Word();
    // The last R marks a raw piece and the rest is looked up as the encoding: `u8R` is looked up
    // as `u8`. A word that matches no spelling goes to Take whole, because only the local view was
    // shortened.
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
        // The quote is used up here as the piece's opening, so unlike the path below it is not
        // given to Step again.
        return OpenPiece(encoding.prefix, raw, m_wordLine, m_wordColumn);
      }
    }
  }
  if (!Take({TokenKind::kWord}, m_wordLine, m_wordColumn)) {
    return false;
  }
  return Step(byte, out);
}

// The first piece settles the literal's encoding. A later piece may repeat that prefix or have
// none, in which case it is read in the encoding already set: `u8"a" "b"` passes, while `"a"
// u8"b"` does not.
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
    // Take judges whether a literal may stand here at all, before its prefix is compared with the
    // array's element type.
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
  // Needs m_encoding settled above, because an unprefixed piece after a prefixed one takes the
  // literal's encoding and must not be read with lead bytes. Raw pieces are not read with them
  // either.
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

// Reads the held bytes once the caller has settled what the quote before them meant and set
// m_where to match. The held text contains no quote, so this reading cannot start holding bytes
// again.
bool LiteralDecoder::ReadHeldAgain(std::string& out) {
  // The text is taken out and m_held emptied first, so that the next quote after a lead byte
  // starts from an empty hold and records its own position.
  const std::string held = std::move(m_held);
  m_held.clear();
  const std::size_t line = m_line;
  const std::size_t column = m_column;
  // The position goes back to the first held byte so that problems found in the held text are
  // reported where they are, then returns to the byte being read.
  m_line = m_heldLine;
  m_column = m_heldColumn;
  if (!Decode(held, out)) {
    return false;
  }
  m_line = line;
  m_column = column;
  return true;
}

// `number` is the state to resume if the backslash turns out to join two lines: kInside, or the
// unfinished number it interrupts. The backslash's position is kept apart from m_escapeLine and
// m_escapeColumn, which the interrupted number still needs for its own errors.
void LiteralDecoder::BeginBackslash(Where number) {
  m_spliceReturn = number;
  m_backslashLine = m_line;
  m_backslashColumn = m_column;
  m_blank = 0;
  m_where = Where::kBackslash;
}

// The same escape gives different bytes by encoding: `\xE9` is the single byte E9 in an unprefixed
// or UTF-8 literal, but C3 A9, the UTF-8 form of U+00E9, in the others.
void LiteralDecoder::PutCodeUnit(char32_t value, std::string& out) const {
  if (m_encoding == LiteralPrefix::kNone || m_encoding == LiteralPrefix::kUtf8) {
    out.push_back(static_cast<char>(value));
  } else {
    AppendUtf8(value, out);  // checked to be a scalar value
  }
}

// Starts the escape named by the byte after the backslash. Any number before that backslash must
// have been ended by now, since the escape position, m_value and m_digits are overwritten here.
bool LiteralDecoder::EscapeLetter(unsigned char letter, std::string& out) {
  m_escapeLine = m_backslashLine;
  m_escapeColumn = m_backslashColumn;
  if (const int simple = SimpleEscape(letter); simple >= 0) {
    out.push_back(static_cast<char>(simple));
    m_where = Where::kInside;
  } else if (letter >= '0' && letter <= '7') {
    m_value = letter - '0';
    // The letter is itself the first octal digit, so the count starts at one; for hex and
    // universal names the digits are still to come.
    m_digits = 1;
    m_where = Where::kOctal;
  } else if (letter == 'x') {
    m_value = 0;
    m_digits = 0;
    m_where = Where::kHex;
  } else if (letter == 'u' || letter == 'U') {
    // Only pieces read with lead bytes refuse the name; elsewhere it is written as UTF-8.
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

// Called when blanks or a CR after a backslash were not followed by a line end. An interrupted
// number is ended first, so that if it is wrong too, the earlier problem is the one reported.
// Returns false on either path.
bool LiteralDecoder::NotASplice(unsigned char shown, std::string& out) {
  if (m_spliceReturn != Where::kInside && !EndNumber(m_spliceReturn, out)) {
    return false;
  }
  return Fail("unknown escape sequence: backslash and " + Printable(shown), m_backslashLine,
              m_backslashColumn);
}

// Ends an escape whose length was settled by the byte after it. On success the state is kInside
// and the caller still has to deal with that byte.
bool LiteralDecoder::EndNumber(Where number, std::string& out) {
  // A complete name is ended by its last digit in EndUniversalCharacterName, so one that gets here
  // is too short.
  if (number == Where::kUcn) {
    const std::string spelling(m_nameSpelling.data(), m_digits);
    return Fail(std::string("incomplete universal character name \\") +
                    (m_nameDigits == 4 ? "u" : "U") + spelling,
                m_escapeLine, m_escapeColumn);
  }
  if (number == Where::kOctal) {
    // Three digits can reach 0777, which is 511 and more than a byte holds. Hex needs no such test
    // here because Step checks its range after each digit.
    if (m_value > EncodingOf(m_encoding).largestEscape) {
      return Fail("octal escape sequence out of range", m_escapeLine, m_escapeColumn);
    }
  } else {
    if (m_digits == 0) {
      return Fail("\\x used with no following hex digits", m_escapeLine, m_escapeColumn);
    }
    // Tested only at the end because more digits may follow: `\xD800` is a surrogate, but
    // `\xD8000` is not. Octal values are too small to reach the surrogates.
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

// Handles one byte at m_line and m_column, which Decode moves on only afterwards. Where a byte
// shows that the current item has ended, the state is changed first and the same byte is given to
// Step again, so that it is judged in its new place.
bool LiteralDecoder::Step(unsigned char byte, std::string& out) {
  switch (m_where) {
    case Where::kBetween: {
      // Read and cleared on each byte between tokens, so only a word that touches the closing
      // quote sees it set; one space is enough to clear it.
      const bool afterQuote = m_afterQuote;
      m_afterQuote = false;
      if (byte == '"') {
        return OpenPiece(LiteralPrefix::kNone, false, m_line, m_column);
      }
      if (byte == '/') {
        m_where = Where::kSlash;
      } else if (IsLetter(byte) || (IsDigit(byte) && CanBeginWord(byte))) {
        // A letter that cannot begin a word here fails at once, while such a digit falls through
        // to the branches below and reaches Take as a punctuator.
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
        // Outside an array's elements an apostrophe goes on to Take as a punctuator.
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
        // The slash was the byte before this one, hence the column less one.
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
        // Bytes past kMaxWord are dropped, but the word goes on to its real end, and the flag
        // tells EndWord that the stored part is not the whole.
        m_wordLong = true;
      }
      return true;
    case Where::kRawDelimiter:
      // The parenthesis is tested before the length, so a delimiter of exactly kMaxDelimiter bytes
      // is accepted and the error comes on the byte after it.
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
      // An LF is swallowed, since the CR already wrote the line break. Another byte is read as raw
      // text, so two CRs in a row give two line breaks.
      return byte == '\n' || Step(byte, out);
    case Where::kRawClose:
      // With the delimiter `ab` and the text `)a)ab"`, the second parenthesis breaks the match
      // after one byte: `)a` is written as text and that parenthesis starts a new match, which
      // succeeds.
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
      // The matched bytes equal the start of the delimiter, so they are written from there and
      // need no buffer of their own.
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
        // The lead byte is not written yet, because a quote after it may be its trail byte or the
        // end of the literal.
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
        // Whatever the second byte is, it belongs to the character: after a lead byte, a 0x5C is a
        // trail byte and starts no escape.
        out.push_back(m_lead);
        out.push_back(static_cast<char>(byte));
        m_where = Where::kInside;
      }
      return true;
    case Where::kLeadQuote:
      // Undecided until another quote comes, so bytes are only collected, with the position of the
      // first one for ReadHeldAgain. An empty m_held marks that first byte.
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
      // The current byte is judged in the state the held text leaves. If that is still kInside, a
      // quote here closes the piece.
      return ReadHeldAgain(out) && Step(byte, out);
    case Where::kBackslash:
      if (byte == '\n') {
        // The joined line resumes what the backslash interrupted: `\x4`, a backslash, a line end
        // and `1` make the one escape 0x41.
        m_where = m_spliceReturn;
      } else if (byte == '\r') {
        m_where = Where::kSpliceCr;
      } else if (byte == ' ' || byte == '\t') {
        // Blanks between the backslash and the line end are allowed. The first is remembered
        // because it is the character to name if no line end follows.
        m_blank = byte;
        m_where = Where::kSpliceBlank;
      } else {
        // The backslash begins an escape, and ends the number it came after.
        if (m_spliceReturn != Where::kInside && !EndNumber(m_spliceReturn, out)) {
          return false;
        }
        // Comes after EndNumber, whose errors use the escape position that EscapeLetter replaces.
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
        // Names the byte that stood right after the backslash: the first blank if there was one,
        // otherwise the CR.
        return NotASplice(m_blank != 0 ? m_blank : '\r', out);
      }
      m_where = m_spliceReturn;
      return true;
    case Where::kOctal:
      // At most three digits are taken, so `\1234` is `\123` followed by the character 4. After
      // the third, a backslash cannot continue the number on the next line and goes through
      // kInside instead.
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
        // Hex has no limit on digits. Checking after each one stops a long run before m_value can
        // wrap round to a small value that would pass.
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
        // Whether the number ends here is not known until the backslash proves to be a line join
        // or a new escape.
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
      // The name is too short, so EndNumber fails here and the byte needs no further reading.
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
      // Other bytes stand for themselves, a double quote included; the closing apostrophe is
      // checked in kCharacterEnd.
      m_value = byte;
      m_where = Where::kCharacterEnd;
      return true;
    case Where::kCharacterEscape:
      // Array characters have their own, smaller set of escapes: line joins and universal names
      // are not among them and end in the error below.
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
      // A fourth digit is passed on too and fails in kCharacterEnd as a second character, as in
      // `'\1234'`.
      m_where = Where::kCharacterEnd;
      return Step(byte, out);
    case Where::kCharacterHex:
      if (const int digit = HexValue(byte); digit >= 0) {
        m_value = m_value * 16 + static_cast<unsigned>(digit);
        ++m_digits;
        // The limit is on the value, not on the number of digits: `'\x041'` is accepted as 0x41.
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
      // From 0x80 up, the value is accepted only when the element type is that of an unprefixed
      // literal.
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

// The state lives in the object, so the input may be cut anywhere, even inside an escape or a
// comment, and passed in successive calls. Output is appended as it is decoded, so after a failure
// `decoded` keeps what came before the problem.
bool LiteralDecoder::Decode(std::string_view piece, std::string& decoded) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
  const std::size_t n = piece.size();
  // The destination is chosen anew on each turn, so a change of m_operand made during a Step takes
  // effect from the next byte.
  for (std::size_t i = 0; i < n; ++i) {
    // A directive's literal goes apart from the data.
    std::string& out = m_operand.empty() ? decoded : m_operandText;
    // The bulk of a piece: bytes that stand for themselves, copied as a run.
    std::size_t end = i;
    // A run stops at each byte that Step must see: those that change the state, and the LF, which
    // has to be counted as a line. Other states have no runs and go byte by byte.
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
      // Adding the run's whole length is right only because a run contains no LF. Columns count
      // bytes, not characters.
      m_column += end - i;
      i = end;
      if (i == n) {
        break;
      }
    }
    if (!Step(bytes[i], out)) {
      return false;
    }
    // The position moves after the Step, so errors point at the byte itself. An LF alone starts a
    // new line; a CR just takes a column.
    if (bytes[i] == '\n') {
      ++m_line;
      m_column = 1;
    } else {
      ++m_column;
    }
  }
  // Matters for an empty piece after a failure, where the loop does not run.
  return m_where != Where::kFailed;
}

// Settles what the last byte left open, then has Take judge the end. Repeating the call after a
// success does nothing.
bool LiteralDecoder::Finish(std::string& out) {
  if (m_finished) {
    return true;
  }
  switch (m_where) {
    case Where::kBetween:
    case Where::kLineComment:
      break;
    case Where::kSlash:
      // The slash began no comment after all, so it is handed over as a punctuator at its own
      // column.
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
      // Set before the held text is read, or its bytes would be held again. For a literal ending
      // in a lead byte and followed by `; // x`, the semicolon and the comment are now read as
      // code.
      m_where = Where::kBetween;
      m_afterQuote = true;
      // The second Finish handles whatever state the held text ends in, such as an open comment.
      // It cannot come back to this case, since the held text has no quote.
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
    // The states left are those inside an ordinary piece, including its unfinished escapes,
    // numbers and line joins.
    default:
      return Fail("missing terminating \" character", m_openLine, m_openColumn);
  }
  // Set only when Take accepts the end, so a refused input is not reported as finished by a later
  // call.
  m_finished = Take({TokenKind::kEnd}, m_line, m_column);
  return m_finished;
}

}  // namespace quillet
