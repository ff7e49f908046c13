// ConversionOptions: the one set of choices a conversion takes, the dialog's two (percent
// doubling, HTML) and the others. Taken by MakeLiteral and Convert; all off by default, which
// gives the dialog's bytes.
#pragma once

#include <cstddef>

#include "quillet/Encodings.h"

namespace quillet {

// Which bytes of the source end a quoted piece.
enum class LineBreaks {
  kCrLf,  // only CR LF, as the dialog does; a lone CR or LF is an ordinary byte
  kAny,   // CR LF, and also a lone LF or a lone CR, each written as its own escape
};

struct ConversionOptions {
  bool doublePercent = false;  // every % written as %%, for a printf format
  bool html = false;           // &, < and > of the literal written as entities
  LineBreaks lineBreaks = LineBreaks::kCrLf;
  // Every byte below 0x20 that is no line break, and 0x7F, written as an escape that takes
  // in no following character: \a \b \t \n \v \f \r, otherwise three octal digits. A
  // double-byte character whose second byte is such a byte, one that the code page lacks (as
  // the lead bytes know, LeadBytes::IsCharacter), and a lead byte that ends the text, are
  // written as octal escapes too, since no compiler reads them as one character.
  bool escapeControls = false;
  // A ? that follows a ? written as \?, so that no two question marks meet in the literal
  // and no trigraph can form.
  bool trigraphSafe = false;
  // Every byte at or above 0x80 written as an octal escape, both bytes of a double-byte
  // character too: the literal is pure ASCII.
  bool ascii = false;
  // At most this many bytes between the quotes of any piece; 0 for no limit. A longer piece
  // is closed and a new one opened between two characters of the source, never inside the
  // spelling of one. It must be at least MinimumMaxPiece of the other options.
  std::size_t maxPiece = 0;
  // Written before the first piece, which gives it to the pieces after it. With kUtf16,
  // kUtf32 and kWide, and with kUtf8 together with `ascii`, each character of more than one
  // byte is written as a universal character name (\u00E9, \U0001F600), so the literal is
  // pure ASCII. The text must be valid UTF-8 (Utf8Check finds where it is not); a byte that
  // starts no character is written as an octal escape.
  LiteralPrefix prefix = LiteralPrefix::kNone;

  friend bool operator==(const ConversionOptions&, const ConversionOptions&) = default;
};

}  // namespace quillet
