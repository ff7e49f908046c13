// LiteralIndex: the literal runs of one version of a document, found once, and what a run
// stands for, read by the core's decoder.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "TextDocument.h"
#include "quillet/LiteralRuns.h"

namespace quillet::lsp {

// What a run stands for: its bytes (with a prefix u, U or L, its text as UTF-8) and the prefix
// the compiler reads it with.
struct LiteralValue {
  std::string bytes;
  LiteralPrefix prefix = LiteralPrefix::kNone;
};

// The code units a compiler makes of the value: bytes without a prefix and with u8, UTF-16
// units with u, code points with U, and with L those of `wideUtf16` (Windows) or UTF-32.
[[nodiscard]] std::size_t CodeUnits(const LiteralValue& value, bool wideUtf16);
// The bytes of the array MSVC makes of the value, its terminator included.
[[nodiscard]] std::size_t MsvcArrayBytes(const LiteralValue& value);

// The bytes that the literal `code` stands for, or none when the decoder refuses it.
[[nodiscard]] std::optional<std::string> DecodeLiteral(std::string_view code);

class LiteralIndex {
 public:
  // `source` must outlive the index.
  explicit LiteralIndex(std::string_view source);

  [[nodiscard]] std::span<const LiteralRun> Runs() const noexcept { return m_found.runs; }
  [[nodiscard]] std::span<const LiteralPiece> PiecesOf(const LiteralRun& run) const noexcept {
    return std::span<const LiteralPiece>(m_found.pieces).subspan(run.firstPiece, run.pieceCount);
  }

  // The run that holds the span: a cursor (an empty span) on any of its bytes, or a selection
  // inside it; none when the span is outside every run.
  [[nodiscard]] const LiteralRun* RunHolding(Span span) const;

  // The run's value, or none when it is not complete or the decoder refuses it.
  [[nodiscard]] std::optional<LiteralValue> ValueOf(const LiteralRun& run) const;

  [[nodiscard]] std::string_view Source(const LiteralRun& run) const {
    return m_source.substr(run.begin, run.end - run.begin);
  }
  // The bytes the index holds besides the document, for the benchmark's report.
  [[nodiscard]] std::size_t Bytes() const noexcept {
    return m_found.runs.capacity() * sizeof(LiteralRun) +
           m_found.pieces.capacity() * sizeof(LiteralPiece);
  }

 private:
  std::string_view m_source;
  LiteralRuns m_found;
};

}  // namespace quillet::lsp
