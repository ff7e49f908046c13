// FindLiteralRuns: where a C++ source holds string literals, each run of adjacent pieces (which
// a compiler makes one literal) with the byte offsets of the run and of every piece. Used by
// the language server, which hands each run's bytes to LiteralDecoder for its value.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "quillet/Encodings.h"

namespace quillet {

// One quoted piece: from its prefix (or opening quote) to the byte after its closing quote,
// and the bytes between its quotes (for a raw piece, between `(` and `)`).
struct LiteralPiece {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  std::uint32_t contentBegin = 0;
  std::uint32_t contentEnd = 0;
  LiteralPrefix prefix = LiteralPrefix::kNone;
  bool raw = false;
};

// Adjacent pieces, with white space, line breaks, comments and line splices between them.
// `complete` is false when a piece is never closed, or a suffix follows one (`"a"s`), which
// no decoder reads; the run still spans what the source holds.
struct LiteralRun {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  std::uint32_t firstPiece = 0;  // into LiteralRuns::pieces
  std::uint32_t pieceCount = 0;
  bool complete = true;
};

struct LiteralRuns {
  std::vector<LiteralRun> runs;  // in the order of the source, none overlapping
  std::vector<LiteralPiece> pieces;
};

// The runs of `source` (at most 4 GiB), found as a compiler's lexer finds string literals:
// comments, character literals (and digit separators, 1'000), the header name of `#include`
// and `#include_next`, and line splices between tokens are no literals; a raw piece R"d(...)d"
// ends at its own closer only.
[[nodiscard]] LiteralRuns FindLiteralRuns(std::string_view source);

}  // namespace quillet
