// LiteralIndex: runs are sorted and apart, so the one at an offset is found by halving.
#include "LiteralIndex.h"

#include <algorithm>

#include "quillet/LiteralDecoder.h"

namespace quillet::lsp {

std::size_t CodeUnits(const LiteralValue& value, bool wideUtf16) {
  const bool utf16 = UnitsAreUtf16(value.prefix, wideUtf16);
  if (EncodingOf(value.prefix).unit == CodeUnit::kByte) {
    return value.bytes.size();
  }
  // Counted on the UTF-8: a character is one unit, two in UTF-16 past U+FFFF (a 4-byte one).
  std::size_t units = 0;
  for (const char byte : value.bytes) {
    const auto lead = static_cast<unsigned char>(byte);
    if ((lead & 0xC0) != 0x80) {
      units += utf16 && lead >= 0xF0 ? 2 : 1;
    }
  }
  return units;
}

std::size_t MsvcArrayBytes(const LiteralValue& value) {
  return (CodeUnits(value, true) + 1) * EncodingOf(value.prefix).unitBytes;
}

std::optional<std::string> DecodeLiteral(std::string_view code) {
  // The source is UTF-8: no lead bytes.
  LiteralDecoder decoder{LeadBytes()};
  std::string bytes;
  if (!decoder.Decode(code, bytes) || !decoder.Finish(bytes)) {
    return std::nullopt;
  }
  return bytes;
}

LiteralIndex::LiteralIndex(std::string_view source)
    : m_source(source), m_found(FindLiteralRuns(source)) {
  // Kept as long as the document is: no room to spare.
  m_found.runs.shrink_to_fit();
  m_found.pieces.shrink_to_fit();
}

const LiteralRun* LiteralIndex::RunHolding(Span span) const {
  const std::span<const LiteralRun> runs = m_found.runs;
  // The last run that begins at or before the span.
  const auto after = std::upper_bound(
      runs.begin(), runs.end(), span.begin,
      [](std::size_t offset, const LiteralRun& run) { return offset < run.begin; });
  if (after == runs.begin()) {
    return nullptr;
  }
  const LiteralRun& run = *(after - 1);
  const bool holds = span.begin == span.end ? span.begin < run.end : span.end <= run.end;
  return holds ? &run : nullptr;
}

std::optional<LiteralValue> LiteralIndex::ValueOf(const LiteralRun& run) const {
  if (!run.complete) {
    return std::nullopt;
  }
  std::optional<std::string> bytes = DecodeLiteral(Source(run));
  if (!bytes) {
    return std::nullopt;
  }
  return LiteralValue{std::move(*bytes), PiecesOf(run).front().prefix};
}

}  // namespace quillet::lsp
