// RawLiteralStream: each byte is sorted by a table made from two LiteralRules, the text steps
// of a raw piece and the escapes of an ordinary one; runs of bytes copied as they are go out
// whole. The held-back bytes are settled first, together with the first bytes of the next
// piece.
#include "internal/RawLiteral.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "internal/LiteralRules.h"
#include "internal/RawDelimiter.h"
#include "internal/SourceCharacter.h"
#include "quillet/HeldCharacter.h"
#include "quillet/Utf8.h"
#include "vector/RunEnds.h"

namespace quillet {

namespace {

// What a byte is in the raw literal.
enum class ByteKind : std::uint8_t {
  kCopied,          // itself, in a raw piece, in runs with the line breaks after it
  kSpelled,         // a spelling of the text steps (%%, an entity), in a raw piece
  kBackslash,       // itself, in a raw piece; may start a line splice
  kEscaped,         // an escape, in an ordinary piece
  kLeadByte,        // with the next byte, one character
  kCarriageReturn,  // with a next LF, a line break
  kLineFeed,        // a line break
  kUtf8,            // of 0x80 and above in a prefixed literal's UTF-8: read with its character
};

// Where the open raw piece stands towards a line splice: after a backslash, or after a
// backslash and blanks, which a line break must not follow in the same piece.
enum class Splice : std::uint8_t { kNone, kAfterBackslash, kAfterBlanks };

[[nodiscard]] constexpr bool IsBlank(unsigned char byte) noexcept {
  return byte == ' ' || byte == '\t';
}

std::string Around(std::string_view delimiter, std::string_view before, std::string_view after) {
  std::string joined(before);
  joined += delimiter;
  joined += after;
  return joined;
}

LiteralRules EscapedPieceRules(const LeadBytes& leadBytes, const ConversionOptions& options) {
  return LiteralRules(leadBytes, {.escapeControls = true,
                                  .ascii = options.ascii,
                                  .maxPiece = options.maxPiece,
                                  .prefix = options.prefix});
}

}  // namespace

class RawLiteralStream::Writer {
 public:
  Writer(const LeadBytes& leadBytes, const ConversionOptions& options, std::string_view delimiter)
      : m_text(LiteralRules::RawBodySteps(leadBytes, options)),
        m_escaped(EscapedPieceRules(leadBytes, options)),
        m_kinds(KindsOf(options, m_text, m_escaped)),
        m_runEnds(EndsOfRuns(m_kinds), true),
        m_maxPiece(options.maxPiece),
        m_prefix(EncodingOf(options.prefix).spelling),
        m_openRaw(Around(delimiter, "R\"", "(")),
        m_closeRaw(Around(delimiter, ")", "\"")) {}

  // The first piece carries the prefix, which C++ gives to the pieces after it.
  void Open(std::string& out) const {
    out += m_prefix;
    out += m_openRaw;
  }

  void Convert(std::string_view piece, std::string& out) {
    m_held.Convert(
        piece, [&](std::string_view text, bool textEnds) { return Append(text, textEnds, out); });
  }

  // Settles what is held and closes the literal with a raw piece.
  void Finish(std::string& out) {
    m_held.Finish(
        [&](std::string_view text, bool textEnds) { return Append(text, textEnds, out); });
    if (!m_inRaw) {
      out += "\" ";
      out += m_openRaw;
    }
    out += m_closeRaw;
  }

 private:
  // Appends the literal of what `text` settles; returns how many of its bytes that is.
  std::size_t Append(std::string_view text, bool textEnds, std::string& out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    m_runEnds.StartText();
    while (i < n) {
      const unsigned char byte = bytes[i];
      if (m_splice != Splice::kNone && IsBlank(byte)) {
        PutInRaw(text.data() + i, 1, out);
        if (m_splice != Splice::kNone) {  // not in a new piece
          m_splice = Splice::kAfterBlanks;
        }
        i += 1;
        continue;
      }
      switch (m_kinds[byte]) {
        case ByteKind::kCopied:
          i = PutRunFrom(bytes, i, n, out);
          break;
        case ByteKind::kSpelled:
          m_splice = Splice::kNone;
          PutInRaw(m_text.SpellingOf(byte).data(), m_text.LengthOf(byte), out);
          i += 1;
          break;
        case ByteKind::kBackslash:
          PutInRaw(text.data() + i, 1, out);
          m_splice = Splice::kAfterBackslash;
          i += 1;
          break;
        case ByteKind::kEscaped:
          PutEscaped(m_escaped.SpellingOf(byte).data(), m_escaped.LengthOf(byte), out);
          i += 1;
          break;
        case ByteKind::kLeadByte:
          if (i + 1 < n && RunTakesPair(bytes + i)) {
            i = PutRunFrom(bytes, i, n, out);
            break;
          }
          [[fallthrough]];
        case ByteKind::kCarriageReturn:
        case ByteKind::kLineFeed:
        case ByteKind::kUtf8: {
          const SourceCharacter character =
              ReadSourceCharacter(RoleOf(m_kinds[byte]), bytes + i, n - i, textEnds);
          if (character.kind == SourceCharacter::Kind::kWait) {
            return i;
          }
          PutSourceCharacter(character, bytes + i, out);
          i += character.length;
          break;
        }
      }
    }
    return n;
  }

  // What each byte is in the raw literal, under the text steps `text` and the escapes of an
  // ordinary piece `escaped`. A raw piece keeps all that an ordinary one escapes but the bytes a
  // compiler may not keep in it: the backslash, the quote and tab stand in it as they are.
  static std::array<ByteKind, 256> KindsOf(const ConversionOptions& options,
                                           const LiteralRules& text, const LiteralRules& escaped) {
    std::array<ByteKind, 256> kinds{};
    for (unsigned value = 0; value < 256; ++value) {
      const auto byte = static_cast<unsigned char>(value);
      ByteKind kind = ByteKind::kSpelled;
      if (EncodingOf(options.prefix).readsUtf8 && byte >= 0x80) {
        kind = ByteKind::kUtf8;
      } else if (escaped.Leads().IsLeadByte(byte)) {
        kind = ByteKind::kLeadByte;
      } else if (byte == '\r') {
        kind = ByteKind::kCarriageReturn;
      } else if (byte == '\n') {
        kind = ByteKind::kLineFeed;
      } else if (!escaped.SpellsAsItself(byte) && byte != '\\' && byte != '"' && byte != '\t') {
        kind = ByteKind::kEscaped;
      } else if (byte == '\\') {
        kind = ByteKind::kBackslash;
      } else if (text.SpellsAsItself(byte)) {
        kind = ByteKind::kCopied;
      }
      kinds[byte] = kind;
    }
    return kinds;
  }

  // The bytes that end a run: all but those copied and LF.
  static std::array<bool, 256> EndsOfRuns(const std::array<ByteKind, 256>& kinds) {
    std::array<bool, 256> ends{};
    for (unsigned value = 0; value < 256; ++value) {
      ends[value] = kinds[value] != ByteKind::kCopied && kinds[value] != ByteKind::kLineFeed;
    }
    return ends;
  }

  // Whether the double-byte character at `pair` stands in a raw piece as it is and in a run: a
  // trail that is a backslash may start a line splice.
  [[nodiscard]] bool RunTakesPair(const unsigned char* pair) const {
    return pair[1] != '\\' && !m_escaped.SpellsPairInOctal(pair[0], pair[1]);
  }

  // Puts the run of characters copied as they are that starts at `from`, a character of the
  // run; returns where it ends. The line breaks in the run follow no backslash, so they go out
  // with it.
  std::size_t PutRunFrom(const unsigned char* bytes, std::size_t from, std::size_t n,
                         std::string& out) {
    std::size_t end = from;
    bool pairs = false;
    while (end < n) {
      const ByteKind kind = m_kinds[bytes[end]];
      if (kind == ByteKind::kCopied) {
        end = m_runEnds.RunEnd(bytes, end + 1, n);
      } else if (kind == ByteKind::kLineFeed) {
        end += 1;
      } else if (kind == ByteKind::kCarriageReturn && end + 1 < n && bytes[end + 1] == '\n') {
        end += 2;
      } else if (kind == ByteKind::kLeadByte && end + 1 < n && RunTakesPair(bytes + end)) {
        end += 2;
        pairs = true;
      } else {
        break;
      }
    }
    m_splice = Splice::kNone;
    PutRun(reinterpret_cast<const char*>(bytes) + from, end - from, pairs, out);
    return end;
  }

  // What the reader of characters takes a byte of these kinds for.
  static ByteRole RoleOf(ByteKind kind) {
    switch (kind) {
      case ByteKind::kLeadByte:
        return ByteRole::kLeadByte;
      case ByteKind::kCarriageReturn:
        return ByteRole::kCarriageReturn;
      case ByteKind::kLineFeed:
        return ByteRole::kLineFeed;
      default:
        return ByteRole::kUtf8;
    }
  }

  // A line break stands in the raw piece as it is; any other character does where an ordinary
  // piece copies it too, and else goes in an ordinary piece with its escape. A lead byte that
  // ends the text would take the raw piece's closing ) into its character.
  void PutSourceCharacter(const SourceCharacter& character, const unsigned char* bytes,
                          std::string& out) {
    using Kind = SourceCharacter::Kind;
    if (character.kind == Kind::kLineBreak || character.kind == Kind::kLineFeed) {
      if (m_inRaw && m_splice == Splice::kAfterBlanks) {
        BreakRaw(out);
      }
      m_splice = Splice::kNone;
      PutInRaw(reinterpret_cast<const char*>(bytes), character.length, out);
      return;
    }
    char buffer[kSpellingSize + 2];
    const CharacterSpelling spelled = SpellCharacter(m_escaped, character, bytes, buffer);
    if (!spelled.copied || character.kind == Kind::kLoneByte) {
      PutEscaped(spelled.text.data(), spelled.text.size(), out);
      return;
    }
    m_splice = Splice::kNone;
    PutInRaw(spelled.text.data(), spelled.text.size(), out);
    if (character.kind == Kind::kPair && bytes[1] == '\\') {
      // Read as bytes, the trail is a backslash.
      m_splice = Splice::kAfterBackslash;
    }
  }

  // Makes room for `length` more bytes in a raw piece: opens one after an ordinary piece, or
  // opens another when the open one would grow past the maximum.
  void EnterRaw(std::size_t length, std::string& out) {
    if (!m_inRaw) {
      out += "\" ";
      out += m_openRaw;
      m_inRaw = true;
      m_pieceLength = length;
    } else if (TakeIntoPiece(m_pieceLength, length, false, m_maxPiece)) {
      BreakRaw(out);
      m_pieceLength = length;
    }
  }

  void BreakRaw(std::string& out) {
    out += m_closeRaw;
    out += ' ';
    out += m_openRaw;
    m_pieceLength = 0;
    m_splice = Splice::kNone;
  }

  void PutInRaw(const char* spelling, std::size_t length, std::string& out) {
    EnterRaw(length, out);
    out.append(spelling, length);
  }

  // A run of characters and line breaks, with double-byte characters among them when `pairs`,
  // split where the maximum says, but never inside a character or a line break.
  void PutRun(const char* run, std::size_t length, bool pairs, std::string& out) {
    while (length != 0) {
      std::size_t taken = length;
      if (m_maxPiece != 0) {
        taken = std::min(length, m_maxPiece - (m_inRaw ? m_pieceLength : 0));
        if (taken != 0 && taken < length) {
          taken = CharacterStart(run, taken, pairs);
        }
        if (taken == 0) {
          BreakRaw(out);
          continue;
        }
      }
      PutInRaw(run, taken, out);
      run += taken;
      length -= taken;
    }
  }

  // The start of the character of the run that holds its byte `at`, not the first.
  [[nodiscard]] std::size_t CharacterStart(const char* run, std::size_t at, bool pairs) const {
    if (!pairs) {
      return run[at - 1] == '\r' ? at - 1 : at;
    }
    std::size_t start = 0;
    for (;;) {
      const auto byte = static_cast<unsigned char>(run[start]);
      const std::size_t size = m_kinds[byte] == ByteKind::kLeadByte || byte == '\r' ? 2 : 1;
      if (start + size > at) {
        return start;
      }
      start += size;
    }
  }

  void PutEscaped(const char* spelling, std::size_t length, std::string& out) {
    if (m_inRaw) {
      out += m_closeRaw;
      out += " \"";
      m_inRaw = false;
      m_pieceLength = length;
      m_splice = Splice::kNone;
    } else if (TakeIntoPiece(m_pieceLength, length, false, m_maxPiece)) {
      out += "\" \"";
    }
    out.append(spelling, length);
  }

  LiteralRules m_text;
  LiteralRules m_escaped;
  std::array<ByteKind, 256> m_kinds{};
  RunEnds m_runEnds;  // a CR is taken into the run before an LF
  std::size_t m_maxPiece;
  std::string m_prefix;
  std::string m_openRaw;
  std::string m_closeRaw;
  bool m_inRaw = true;
  std::size_t m_pieceLength = 0;  // bytes in the open piece, raw or ordinary
  Splice m_splice = Splice::kNone;
  HeldCharacter m_held;
};

RawLiteralStream::RawLiteralStream(const LeadBytes& leadBytes, const ConversionOptions& options,
                                   std::string_view delimiter)
    : m_writer(std::make_unique<Writer>(leadBytes, options, delimiter)) {}

RawLiteralStream::~RawLiteralStream() = default;

void RawLiteralStream::OpenOnce(std::string& out) {
  if (!m_opened) {
    m_writer->Open(out);
    m_opened = true;
  }
}

void RawLiteralStream::Convert(std::string_view piece, std::string& out) {
  OpenOnce(out);
  m_writer->Convert(piece, out);
}

void RawLiteralStream::Finish(std::string& out) {
  OpenOnce(out);
  m_writer->Finish(out);
}

std::string MakeRawLiteral(std::string_view text, const ConversionOptions& options,
                           const LeadBytes& leadBytes) {
  RawLiteralStream stream(leadBytes, options, FindRawDelimiter(text));
  std::string literal;
  stream.Convert(text, literal);
  stream.Finish(literal);
  return literal;
}

std::size_t MinimumRawMaxPiece(const ConversionOptions& options, const LeadBytes& leadBytes) {
  return std::max(LiteralRules::RawBodySteps(leadBytes, options).LongestSpelling(),
                  EscapedPieceRules(leadBytes, options).LongestSpelling());
}

}  // namespace quillet
