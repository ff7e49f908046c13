// TextDocument: positions walk their line only, so a position costs its line's length.
#include "TextDocument.h"

#include <algorithm>

namespace quillet::lsp {
namespace {

// The bytes of the UTF-8 character that begins with `lead`; a stray byte is one.
std::size_t CharacterBytes(unsigned char lead) {
  if (lead >= 0xF0) {
    return 4;
  }
  if (lead >= 0xE0) {
    return 3;
  }
  if (lead >= 0xC0) {
    return 2;
  }
  return 1;
}

// The units of the encoding that a character of `bytes` bytes takes.
std::size_t Units(std::size_t bytes, PositionEncoding encoding) {
  if (encoding == PositionEncoding::kUtf8) {
    return bytes;
  }
  return bytes == 4 ? 2 : 1;
}

}  // namespace

TextDocument::TextDocument(std::string text, std::int64_t version)
    : m_text(std::move(text)), m_version(version) {
  IndexLines(0);
}

void TextDocument::IndexLines(std::size_t from) {
  m_lineStarts.resize(from + 1);
  if (from == 0) {
    m_lineStarts[0] = 0;
  }
  const char* const text = m_text.data();
  const std::size_t size = m_text.size();
  for (std::size_t at = m_lineStarts[from]; at < size; ++at) {
    const char byte = text[at];
    if (byte == '\n' || (byte == '\r' && (at + 1 == size || text[at + 1] != '\n'))) {
      m_lineStarts.push_back(static_cast<std::uint32_t>(at + 1));
    }
  }
}

std::size_t TextDocument::LineOf(std::size_t offset) const {
  const auto after = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
  return static_cast<std::size_t>(after - m_lineStarts.begin()) - 1;
}

std::size_t TextDocument::LineContentEnd(std::size_t line) const {
  std::size_t end = line + 1 < m_lineStarts.size() ? m_lineStarts[line + 1] : m_text.size();
  if (end > m_lineStarts[line] && m_text[end - 1] == '\n') {
    --end;
  }
  if (end > m_lineStarts[line] && m_text[end - 1] == '\r') {
    --end;
  }
  return end;
}

std::size_t TextDocument::OffsetOf(Position position, PositionEncoding encoding,
                                   bool roundUp) const {
  if (position.line >= m_lineStarts.size()) {
    return m_text.size();
  }
  std::size_t at = m_lineStarts[position.line];
  const std::size_t end = LineContentEnd(position.line);
  std::size_t units = 0;
  while (at < end && units < position.character) {
    const std::size_t bytes =
        std::min(CharacterBytes(static_cast<unsigned char>(m_text[at])), end - at);
    const std::size_t width = Units(bytes, encoding);
    if (units + width > position.character && !roundUp) {
      break;
    }
    units += width;
    at += bytes;
  }
  return at;
}

Span TextDocument::SpanOf(const Range& range, PositionEncoding encoding) const {
  const std::size_t begin = OffsetOf(range.start, encoding, false);
  const std::size_t end = OffsetOf(range.end, encoding, true);
  return {begin, std::max(begin, end)};
}

Position TextDocument::PositionOf(std::size_t offset, PositionEncoding encoding) const {
  offset = std::min(offset, m_text.size());
  const std::size_t line = LineOf(offset);
  std::size_t units = 0;
  for (std::size_t at = m_lineStarts[line]; at < offset;) {
    const std::size_t bytes =
        std::min(CharacterBytes(static_cast<unsigned char>(m_text[at])), offset - at);
    units += Units(bytes, encoding);
    at += bytes;
  }
  return {static_cast<std::uint32_t>(line), static_cast<std::uint32_t>(units)};
}

Range TextDocument::RangeOf(Span span, PositionEncoding encoding) const {
  return {PositionOf(span.begin, encoding), PositionOf(span.end, encoding)};
}

void TextDocument::Change(const Range* range, std::string_view text, PositionEncoding encoding) {
  if (range == nullptr) {
    m_text.assign(text);
    IndexLines(0);
    return;
  }
  const Span span = SpanOf(*range, encoding);
  // Grown by an eighth when full, not doubled as the string would: a large document typed into
  // keeps its memory near its size.
  const std::size_t size = m_text.size() - (span.end - span.begin) + text.size();
  if (size > m_text.capacity()) {
    // Made anew: the string's own growth would double its room.
    std::string grown;
    grown.reserve(size + size / 8);
    grown.append(m_text, 0, span.begin).append(text).append(m_text, span.end);
    m_text.swap(grown);
  } else {
    m_text.replace(span.begin, span.end - span.begin, text);
  }
  // A CR before the change may have become the first half of a CR LF: index from its line.
  const std::size_t from = span.begin > 0 ? LineOf(span.begin - 1) : 0;
  IndexLines(from);
}

std::string_view TextDocument::LineBreak() const {
  const std::size_t first = m_text.find('\n');
  return first != std::string::npos && first > 0 && m_text[first - 1] == '\r' ? "\r\n" : "\n";
}

std::string_view TextDocument::IndentAt(std::size_t offset) const {
  const std::size_t start = m_lineStarts[LineOf(std::min(offset, m_text.size()))];
  std::size_t end = start;
  while (end < m_text.size() && (m_text[end] == ' ' || m_text[end] == '\t')) {
    ++end;
  }
  return std::string_view(m_text).substr(start, end - start);
}

}  // namespace quillet::lsp
