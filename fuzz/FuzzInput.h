// FuzzInput: how the fuzzing targets read a code page, options and more from the fuzzer's
// bytes: the first bytes choose, the rest is the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "quillet/ConversionOptions.h"
#include "quillet/CppLiteral.h"
#include "quillet/LeadBytes.h"
#include "vector/ByteScan.h"

namespace quillet::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size)
      : m_bytes(reinterpret_cast<const char*>(data), size) {}

  // The next byte of the choices, 0 when the input has run out.
  std::uint8_t Take() {
    if (m_bytes.empty()) {
      return 0;
    }
    const auto byte = static_cast<std::uint8_t>(m_bytes.front());
    m_bytes.remove_prefix(1);
    return byte;
  }

  // The single-byte code page or one of the five double-byte ones.
  LeadBytes TakeCodePage() {
    static constexpr unsigned kCodePages[] = {0, 932, 936, 949, 950, 1361};
    const unsigned codePage = kCodePages[Take() % 6];
    return codePage == 0 ? LeadBytes() : *LeadBytes::ForDoubleByteCodePage(codePage);
  }

  // Any options; `keepBytes`: none that change what the literal stands for (no percent
  // doubling, no HTML); `withPrefix`: a prefix too, none half of the time. A maximum piece
  // length is taken half of the time, from the smallest the other options allow.
  ConversionOptions TakeOptions(const LeadBytes& leadBytes, bool keepBytes,
                                bool withPrefix = false) {
    const std::uint8_t bits = Take();
    const std::uint8_t piece = Take();
    ConversionOptions options{
        .doublePercent = !keepBytes && (bits & 1) != 0,
        .html = !keepBytes && (bits & 2) != 0,
        .lineBreaks = (bits & 4) != 0 ? LineBreaks::kAny : LineBreaks::kCrLf,
        .escapeControls = (bits & 8) != 0,
        .trigraphSafe = (bits & 16) != 0,
        .ascii = (bits & 32) != 0,
    };
    if (withPrefix && (bits & 64) != 0) {
      options.prefix = kPrefixes[(piece >> 5) & 3];
    }
    if ((piece & 0x80) != 0) {
      options.maxPiece = MinimumMaxPiece(options, leadBytes) + (piece & 0x1F);
    }
    return options;
  }

  // What is left: the text.
  [[nodiscard]] std::string_view Rest() const { return m_bytes; }

 private:
  std::string_view m_bytes;
};

// Calls `judge` on each vector path this processor runs, with the conversions on that path.
template <class Judge>
void OnEachRunnablePath(Judge judge) {
  static const std::vector<VectorPath> kPaths = RunnableVectorPaths();
  for (const VectorPath path : kPaths) {
    UseVectorPath(path);
    judge();
  }
}

// What `stream` (a LiteralStream or a RawLiteralStream) gives of `text` fed in cuts that
// `cuts` chooses: mostly short pieces, so that cuts meet every held-back byte, sometimes empty
// ones, each in storage of its exact size.
template <class Stream>
std::string StreamedInCuts(Stream& stream, std::string_view text, std::uint32_t cuts) {
  std::string streamed;
  for (std::size_t at = 0; at < text.size();) {
    cuts = cuts * 1664525u + 1013904223u;
    const std::size_t piece = (cuts >> 24) % 9;
    const std::string copy(text.substr(at, piece));
    stream.Convert(copy, streamed);
    at += piece;
  }
  stream.Finish(streamed);
  return streamed;
}

// A difference is a fault: say what differed and stop, so the fuzzer keeps the input.
inline void Expect(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "fuzzing target found a fault: %s\n", what);
    std::abort();
  }
}

}  // namespace quillet::fuzz
