// TextDocument: one open document's UTF-8 text, where its lines start, and the one conversion
// between the client's positions (UTF-16 or UTF-8 code units) and byte offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Protocol.h"

namespace quillet::lsp {

// Byte offsets of a range, start <= end.
struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};

class TextDocument {
 public:
  TextDocument(std::string text, std::int64_t version);

  [[nodiscard]] const std::string& Text() const noexcept { return m_text; }
  [[nodiscard]] std::int64_t Version() const noexcept { return m_version; }

  // The byte offset of a position, clamped to the document: a line past the last is the
  // end, a character past its line's end is that end (before its line break). A position
  // inside a character (between the two units of a surrogate pair) is taken to the
  // character's end when `roundUp`, else its start.
  [[nodiscard]] std::size_t OffsetOf(Position position, PositionEncoding encoding,
                                     bool roundUp) const;
  // A range's bytes: its start rounded down and its end up, and an end before its start
  // taken as the start.
  [[nodiscard]] Span SpanOf(const Range& range, PositionEncoding encoding) const;

  [[nodiscard]] Position PositionOf(std::size_t offset, PositionEncoding encoding) const;
  [[nodiscard]] Range RangeOf(Span span, PositionEncoding encoding) const;

  // Replaces the range with `text`; the whole document without a range.
  void Change(const Range* range, std::string_view text, PositionEncoding encoding);
  void SetVersion(std::int64_t version) noexcept { m_version = version; }

  // The line break the document uses, "\r\n" when its first one is CR LF, else "\n".
  [[nodiscard]] std::string_view LineBreak() const;
  // The blanks that begin the line holding `offset`.
  [[nodiscard]] std::string_view IndentAt(std::size_t offset) const;

  // The bytes the document holds besides its text, for the benchmark's report.
  [[nodiscard]] std::size_t IndexBytes() const noexcept {
    return m_lineStarts.capacity() * sizeof(std::uint32_t);
  }

 private:
  // Where the lines start, from line `from` on (LF, CR LF and a lone CR end a line).
  void IndexLines(std::size_t from);
  [[nodiscard]] std::size_t LineOf(std::size_t offset) const;
  [[nodiscard]] std::size_t LineContentEnd(std::size_t line) const;

  std::string m_text;
  std::int64_t m_version;
  std::vector<std::uint32_t> m_lineStarts;
};

}  // namespace quillet::lsp
