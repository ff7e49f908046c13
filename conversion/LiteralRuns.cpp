// FindLiteralRuns: one pass over the source, as a compiler's lexer takes its tokens, that
// notes only string literals and steps over everything that could hold a quote without being
// one.
#include "quillet/LiteralRuns.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {
namespace {

constexpr std::size_t kMaxRawDelimiter = 16;

bool IsIdentifierByte(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || byte == '_' || byte >= 0x80;
}

bool IsDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

bool IsBlank(unsigned char byte) {
  return byte == ' ' || byte == '\t' || byte == '\v' || byte == '\f';
}

// A byte a raw delimiter may hold: the basic characters but space, parentheses, backslash and
// the controls.
bool IsDelimiterByte(unsigned char byte) {
  return byte > ' ' && byte < 0x7F && byte != '(' && byte != ')' && byte != '\\' && byte != '"';
}

class Scanner {
 public:
  Scanner(std::string_view source, LiteralRuns& found) : m_source(source), m_found(found) {}

  void Run() {
    bool lineStart = true;
    while (m_at < m_source.size()) {
      const unsigned char byte = At(m_at);
      if (byte == '\n') {
        lineStart = true;
        ++m_at;
      } else if (IsBlank(byte) || byte == '\r') {
        ++m_at;
      } else if (const std::size_t splice = SpliceAt(m_at)) {
        m_at += splice;
      } else if (const std::size_t comment = CommentAt(m_at)) {
        m_at += comment;
      } else if (byte == '#' && lineStart) {
        lineStart = false;
        SkipDirectiveHeaderName();
      } else {
        lineStart = false;
        Token();
      }
    }
  }

 private:
  [[nodiscard]] unsigned char At(std::size_t offset) const {
    return offset < m_source.size() ? static_cast<unsigned char>(m_source[offset]) : 0;
  }

  // The length of the line splice at `offset` (a backslash, blanks, a line break), or 0.
  [[nodiscard]] std::size_t SpliceAt(std::size_t offset) const {
    if (At(offset) != '\\') {
      return 0;
    }
    std::size_t end = offset + 1;
    while (IsBlank(At(end))) {
      ++end;
    }
    if (At(end) == '\r' && At(end + 1) == '\n') {
      return end + 2 - offset;
    }
    if (At(end) == '\n' || At(end) == '\r') {
      return end + 1 - offset;
    }
    return 0;
  }

  // The length of the comment at `offset`, or 0; an unclosed one runs to the end.
  [[nodiscard]] std::size_t CommentAt(std::size_t offset) const {
    if (At(offset) != '/') {
      return 0;
    }
    if (At(offset + 1) == '*') {
      const std::size_t close = m_source.find("*/", offset + 2);
      return (close == std::string_view::npos ? m_source.size() : close + 2) - offset;
    }
    if (At(offset + 1) != '/') {
      return 0;
    }
    // A line comment goes on over a splice at its line's end.
    std::size_t end = offset + 2;
    while (end < m_source.size()) {
      if (const std::size_t splice = SpliceAt(end)) {
        end += splice;
      } else if (At(end) == '\n') {
        break;
      } else {
        ++end;
      }
    }
    return end - offset;
  }

  // After the # of a directive: an #include's header name, <...> or "...", is no literal.
  void SkipDirectiveHeaderName() {
    ++m_at;
    while (IsBlank(At(m_at))) {
      ++m_at;
    }
    const std::size_t nameBegin = m_at;
    while (IsIdentifierByte(At(m_at))) {
      ++m_at;
    }
    const std::string_view name = m_source.substr(nameBegin, m_at - nameBegin);
    if (name != "include" && name != "include_next" && name != "import") {
      return;
    }
    while (IsBlank(At(m_at))) {
      ++m_at;
    }
    const unsigned char open = At(m_at);
    if (open != '<' && open != '"') {
      return;
    }
    const unsigned char close = open == '<' ? '>' : '"';
    ++m_at;
    while (m_at < m_source.size() && At(m_at) != close && At(m_at) != '\n') {
      ++m_at;
    }
    if (At(m_at) == close) {
      ++m_at;
    }
  }

  // The token at m_at, which is no white space, splice or comment.
  void Token() {
    const unsigned char byte = At(m_at);
    if (byte == '"' || (IsIdentifierByte(byte) && !IsDigit(byte))) {
      std::size_t quote = 0;
      LiteralPrefix prefix = LiteralPrefix::kNone;
      bool raw = false;
      if (PieceAt(m_at, quote, prefix, raw)) {
        ReadRun();
        return;
      }
      if (byte == '"') {
        ++m_at;
        return;
      }
      const std::size_t wordBegin = m_at;
      while (IsIdentifierByte(At(m_at))) {
        ++m_at;
      }
      // A prefixed character literal: u8'a', L'\''.
      const std::string_view word = m_source.substr(wordBegin, m_at - wordBegin);
      if (At(m_at) == '\'' && PrefixFromSpelling(word)) {
        SkipCharacterLiteral();
      }
      return;
    }
    if (IsDigit(byte) || (byte == '.' && IsDigit(At(m_at + 1)))) {
      SkipNumber();
      return;
    }
    if (byte == '\'') {
      SkipCharacterLiteral();
      return;
    }
    ++m_at;
  }

  // A number, with its digit separators (1'000) and exponents' signs (1e+5, 0x1p-3).
  void SkipNumber() {
    ++m_at;
    while (m_at < m_source.size()) {
      const unsigned char byte = At(m_at);
      if ((byte == '+' || byte == '-') && (At(m_at - 1) == 'e' || At(m_at - 1) == 'E' ||
                                           At(m_at - 1) == 'p' || At(m_at - 1) == 'P')) {
        ++m_at;
      } else if (byte == '\'' && IsIdentifierByte(At(m_at + 1))) {
        m_at += 2;
      } else if (IsIdentifierByte(byte) || byte == '.') {
        ++m_at;
      } else {
        break;
      }
    }
  }

  // From the opening quote of a character literal to after its closing one, or its line's end.
  void SkipCharacterLiteral() {
    ++m_at;
    while (m_at < m_source.size()) {
      const unsigned char byte = At(m_at);
      if (byte == '\'') {
        ++m_at;
        return;
      }
      if (byte == '\n') {
        return;
      }
      if (const std::size_t splice = SpliceAt(m_at)) {
        m_at += splice;
      } else {
        m_at += byte == '\\' ? 2 : 1;
      }
    }
  }

  // Whether a piece begins at `offset`: its prefix, whether raw, and where its quote is.
  [[nodiscard]] bool PieceAt(std::size_t offset, std::size_t& quote, LiteralPrefix& prefix,
                             bool& raw) const {
    std::size_t end = offset;
    while (end < m_source.size() && end - offset < 4 && IsIdentifierByte(At(end))) {
      ++end;
    }
    if (At(end) != '"') {
      return false;
    }
    std::string_view word = m_source.substr(offset, end - offset);
    raw = !word.empty() && word.back() == 'R';
    if (raw) {
      word.remove_suffix(1);
    }
    if (word.empty()) {
      prefix = LiteralPrefix::kNone;
    } else if (const std::optional<LiteralPrefix> spelled = PrefixFromSpelling(word)) {
      prefix = *spelled;
    } else {
      return false;
    }
    quote = end;
    return true;
  }

  // The run of pieces at m_at, to after its last piece.
  void ReadRun() {
    LiteralRun run;
    run.begin = static_cast<std::uint32_t>(m_at);
    run.firstPiece = static_cast<std::uint32_t>(m_found.pieces.size());
    std::size_t next = m_at;
    std::size_t quote = 0;
    LiteralPrefix prefix = LiteralPrefix::kNone;
    bool raw = false;
    while (PieceAt(next, quote, prefix, raw)) {
      LiteralPiece piece;
      piece.begin = static_cast<std::uint32_t>(next);
      piece.prefix = prefix;
      piece.raw = raw;
      const bool closed = raw ? ReadRaw(quote, piece) : ReadOrdinary(quote, piece);
      m_found.pieces.push_back(piece);
      ++run.pieceCount;
      m_at = piece.end;
      if (!closed) {
        run.complete = false;
        break;
      }
      if (IsIdentifierByte(At(m_at))) {
        // A user-defined literal's suffix.
        while (IsIdentifierByte(At(m_at))) {
          ++m_at;
        }
        run.complete = false;
        break;
      }
      next = AfterGap(m_at);
    }
    run.end = static_cast<std::uint32_t>(m_at);
    m_found.runs.push_back(run);
  }

  // After the white space, line breaks, splices and comments at `offset`.
  [[nodiscard]] std::size_t AfterGap(std::size_t offset) const {
    while (offset < m_source.size()) {
      const unsigned char byte = At(offset);
      if (IsBlank(byte) || byte == '\r' || byte == '\n') {
        ++offset;
      } else if (const std::size_t splice = SpliceAt(offset)) {
        offset += splice;
      } else if (const std::size_t comment = CommentAt(offset)) {
        offset += comment;
      } else {
        break;
      }
    }
    return offset;
  }

  // An ordinary piece from its quote; false when its line ends first.
  bool ReadOrdinary(std::size_t quote, LiteralPiece& piece) const {
    piece.contentBegin = static_cast<std::uint32_t>(quote + 1);
    std::size_t at = quote + 1;
    while (at < m_source.size()) {
      const unsigned char byte = At(at);
      if (byte == '"') {
        piece.contentEnd = static_cast<std::uint32_t>(at);
        piece.end = static_cast<std::uint32_t>(at + 1);
        return true;
      }
      if (byte == '\n') {
        break;
      }
      if (const std::size_t splice = SpliceAt(at)) {
        at += splice;
      } else {
        at += byte == '\\' && at + 1 < m_source.size() && At(at + 1) != '\n' ? 2 : 1;
      }
    }
    piece.contentEnd = piece.end = static_cast<std::uint32_t>(at);
    return false;
  }

  // A raw piece from its quote; false when its delimiter is none or it is never closed.
  bool ReadRaw(std::size_t quote, LiteralPiece& piece) const {
    std::size_t open = quote + 1;
    while (open < m_source.size() && open - quote - 1 <= kMaxRawDelimiter &&
           IsDelimiterByte(At(open))) {
      ++open;
    }
    if (At(open) != '(' || open - quote - 1 > kMaxRawDelimiter) {
      // No raw piece: taken as far as its line, as an unclosed one.
      std::size_t lineEnd = m_source.find('\n', quote);
      lineEnd = lineEnd == std::string_view::npos ? m_source.size() : lineEnd;
      piece.contentBegin = piece.contentEnd = piece.end = static_cast<std::uint32_t>(lineEnd);
      return false;
    }
    std::string closer = ")";
    closer.append(m_source.substr(quote + 1, open - quote - 1));
    closer.push_back('"');
    piece.contentBegin = static_cast<std::uint32_t>(open + 1);
    const std::size_t close = m_source.find(closer, open + 1);
    if (close == std::string_view::npos) {
      piece.contentEnd = piece.end = static_cast<std::uint32_t>(m_source.size());
      return false;
    }
    piece.contentEnd = static_cast<std::uint32_t>(close);
    piece.end = static_cast<std::uint32_t>(close + closer.size());
    return true;
  }

  std::string_view m_source;
  LiteralRuns& m_found;
  std::size_t m_at = 0;
};

}  // namespace

LiteralRuns FindLiteralRuns(std::string_view source) {
  LiteralRuns found;
  Scanner(source, found).Run();
  return found;
}

}  // namespace quillet
