// RunEnds: where a run of bytes that a writer copies as they are ends, asked of a vector finder
// as the writer goes through a text. Used by the raw literal's writer and by the value of a
// literal, whose runs the Escaper's walk of the marks does not serve.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "vector/ByteScan.h"

namespace quillet {

// The finder marks the bytes that end a run, 1 KiB of text at a time. It reads the text as
// single bytes, with the lead bytes among those that end a run: every byte before the first
// mark after a character's start is then a character of its own, so that mark starts one too.
class RunEnds {
 public:
  // `ends` are the bytes that end a run; with `crLfInRuns`, a CR that an LF follows does not.
  // On the byte loop there is no finder, and every run is the byte loop's to follow.
  RunEnds(const std::array<bool, 256>& ends, bool crLfInRuns) noexcept;

  // A new text: the marks are of the one before.
  void StartText() noexcept { m_marksStart = m_marksEnd = 0; }

  // Where the run that goes on at `from`, a character's start, ends, as far as the finder can
  // tell from the whole blocks before the text's last byte; the byte loop takes it on from
  // there (from `from` itself where no finder runs).
  std::size_t RunEnd(const unsigned char* bytes, std::size_t from, std::size_t n);

 private:
  std::optional<ByteScan> m_finder;
  bool m_crLfInRuns;
  // The marks of the text from m_marksStart to m_marksEnd, a bit a byte.
  static constexpr std::size_t kMarkedBlocks = 16;
  std::array<std::uint64_t, kMarkedBlocks> m_masks{};
  std::size_t m_marksStart = 0;
  std::size_t m_marksEnd = 0;
};

}  // namespace quillet
