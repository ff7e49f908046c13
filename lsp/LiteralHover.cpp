// LiteralHover: the text shown between quotes, its controls and stray bytes as escapes.
#include "LiteralHover.h"

#include <algorithm>

#include "quillet/Concatenated.h"
#include "quillet/HexDigits.h"
#include "quillet/Utf8.h"

namespace quillet::lsp {
namespace {

// Builds the hover of the literal at an offset. The run there is found and decoded, its text is
// quoted with controls and stray bytes escaped, and a second line gives its size in units and its
// pieces. Shown cuts the text at the limit but counts on to the end, so that the hover can tell
// the full number. An offset outside every run, or a run without a value, gives no hover.
void AppendHex(unsigned char byte, std::string& out) {
  out += "\\x";
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 0xF]);
}

// The text with its controls as escapes, at most kHoverCharacters characters of it, and how
// many characters it has.
std::string Shown(std::string_view bytes, std::size_t& characters) {
  std::string shown;
  characters = 0;
  for (std::size_t at = 0; at < bytes.size(); ++characters) {
    const auto byte = static_cast<unsigned char>(bytes[at]);
    const Utf8Character character =
        ReadUtf8(reinterpret_cast<const unsigned char*>(bytes.data()) + at, bytes.size() - at);
    // Bytes that form no character are taken one at a time, so the reading picks up again at the
    // very next byte.
    const std::size_t length =
        character.kind == Utf8Character::Kind::kCharacter ? character.length : 1;
    if (characters < kHoverCharacters) {
      // The byte is the index. Bytes 1 to 6 have no short escape and stay empty here, so they go
      // on to the hex form, as does 0x1B, which lies past the table's end.
      static constexpr std::string_view kEscapes[] = {
          "\\0", "", "", "", "", "", "", "\\a", "\\b", "\\t", "\\n", "\\v", "\\f", "\\r"};
      if (byte < std::size(kEscapes) && !kEscapes[byte].empty()) {
        // A byte from 0x80 up is escaped only when it stands alone. As the lead of a whole
        // character its length is over 1, and the character is copied as it is.
        shown += kEscapes[byte];
      } else if (byte < 0x20 || byte == 0x7F || (length == 1 && byte >= 0x80)) {
        AppendHex(byte, shown);
      } else {
        shown.append(bytes.substr(at, length));
      }
    }
    at += length;
  }
  return shown;
}

// 1 gives "1 byte"; 0 and 2 give "0 bytes" and "2 bytes".
std::string Counted(std::size_t number, std::string_view one, std::string_view many) {
  return Concatenated({std::to_string(number), " ", number == 1 ? one : many});
}

}  // namespace

std::optional<Hover> LiteralHover(const OpenDocument& document, std::size_t offset,
                                  PositionEncoding encoding) {
  const LiteralIndex& literals = document.Literals();
  const LiteralRun* run = literals.RunHolding({offset, offset});
  if (run == nullptr) {
    return std::nullopt;
  }
  const std::optional<LiteralValue> value = literals.ValueOf(*run);
  if (!value) {
    return std::nullopt;
  }
  std::size_t characters = 0;
  // Shown sets `characters` here, so the test for the cut must come after this line.
  std::string text = Concatenated({"\"", Shown(value->bytes, characters), "\""});
  if (characters > kHoverCharacters) {
    text += Concatenated({"… (", Counted(characters, "character", "characters"), " in all)"});
  }
  text += "\n";
  const std::size_t units = CodeUnits(*value, false);
  switch (value->prefix) {
    case LiteralPrefix::kNone:
      text += Counted(units, "byte", "bytes");
      break;
    case LiteralPrefix::kWide:
      // L has two sizes because wchar_t differs by platform: one U+1F600 is 1 unit in UTF-32 and 2
      // in UTF-16.
      text += Concatenated({Counted(units, "code unit", "code units"), " (UTF-32, as on Linux; ",
                            std::to_string(CodeUnits(*value, true)), " in UTF-16, as on Windows)"});
      break;
    default:
      text += Concatenated({Counted(units, "code unit", "code units"), " (",
                            EncodingOf(value->prefix).elementType, ")"});
      break;
  }
  std::size_t longest = 0;
  // Pieces are measured as written, not as decoded: an escape \n counts as 2 bytes here and as 1
  // in the size above.
  for (const LiteralPiece& piece : literals.PiecesOf(*run)) {
    longest = std::max<std::size_t>(longest, piece.contentEnd - piece.contentBegin);
  }
  text +=
      run->pieceCount == 1
          ? Concatenated(
                {", 1 piece of ", Counted(longest, "byte", "bytes"), " between its quotes"})
          : Concatenated({", ", Counted(run->pieceCount, "piece", "pieces"), ", the longest of ",
                          Counted(longest, "byte", "bytes"), " between its quotes"});
  return Hover{text, document.Text().RangeOf({run->begin, run->end}, encoding)};
}

}  // namespace quillet::lsp
