// MarkWalk: the one writer of every vector finder. The finder marks, 4 KiB of text at a time,
// the bytes that need more than a copy; the runs between them are copied whole, each marked
// byte is written from its marked spelling, or by the Escaper's step where it has none. Of
// internal linkage: only the Escaper's own file uses it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "vector/ByteScan.h"
#include "vector/VectorTables.h"

namespace quillet {
namespace {

// The blocks of a text of `size` bytes that the vector path takes: as many as leave a block
// after them, for the runs copied whole blocks at a time and the look at the next byte.
std::size_t VectorBlocks(std::size_t size) {
  constexpr std::size_t kRoomAfter = ByteScan::kBlockSize;
  return size > kRoomAfter ? (size - kRoomAfter) / ByteScan::kBlockSize : 0;
}

// No limit on pieces: runs and spellings go out as they are.
struct UnlimitedPieces {
  std::size_t length = 0;  // unused, so that both kinds of pieces have one shape
  template <class Sink>
  void PutRun(Sink& sink, const unsigned char* run, std::size_t length) {
    sink.PutRun(run, length);
  }
  template <class Sink>
  void PutMarked(Sink& sink, const MarkedSpelling& marked) {
    sink.PutPadded(marked.spelling.data(), marked.length);
  }
};

// Pieces of at most `max` bytes between their quotes, `length` in the open one. A run is
// copied bytes, each a spelling of its own, so a piece may end anywhere inside it.
struct LimitedPieces {
  std::size_t length;
  std::size_t max;
  template <class Sink>
  void PutRun(Sink& sink, const unsigned char* run, std::size_t size) {
    while (length + size > max) {
      const std::size_t room = length < max ? max - length : 0;
      sink.PutRun(run, room);
      sink.Put(kPieceBreak.data(), kPieceBreak.size());
      run += room;
      size -= room;
      length = 0;
    }
    sink.PutRun(run, size);
    length += size;
  }
  template <class Sink>
  void PutMarked(Sink& sink, const MarkedSpelling& marked) {
    if (TakeIntoPiece(length, marked.length, marked.endsPiece, max)) {
      sink.Put(kPieceBreak.data(), kPieceBreak.size());
    }
    sink.PutPadded(marked.spelling.data(), marked.length);
  }
};

// Converts the first `blocks` blocks of `bytes` into `sinkOut`, in `piecesOut`;
// `step(at, sink, pieces)` converts the character at bytes[at] and returns where the next one
// starts. Returns where the first character after the blocks starts.
template <class Sink, class Pieces, class Step>
std::size_t WalkMarks(const ByteScan& scan, const MarkedSpellings& spellings,
                      const unsigned char* bytes, std::size_t blocks, Sink& sinkOut,
                      Pieces& piecesOut, Step step) {
  constexpr std::size_t kBlock = ByteScan::kBlockSize;
  // The masks of 4 KiB of text at a time, so that the text is still at hand for the runs.
  constexpr std::size_t kBlocksAtATime = 64;
  std::uint64_t masks[kBlocksAtATime];
  // Locals that only the rare calls of `step` see copies of, so that they stay in registers.
  Sink sink = sinkOut;
  Pieces pieces = piecesOut;
  std::size_t i = 0;
  ByteScan::Carry carry;
  for (std::size_t first = 0; first < blocks; first += kBlocksAtATime) {
    const std::size_t count = std::min(kBlocksAtATime, blocks - first);
    scan.MarkBlocks(bytes + first * kBlock, count, masks, carry);
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t start = (first + k) * kBlock;
      const std::size_t end = start + kBlock;
      for (std::uint64_t mask = masks[k]; mask != 0; mask &= mask - 1) {
        const std::size_t at = start + static_cast<std::size_t>(__builtin_ctzll(mask));
        if (at < i) {
          continue;  // a byte of a character already written, such as a run of question marks
        }
        pieces.PutRun(sink, bytes + i, at - i);
        const MarkedSpelling& marked = spellings[bytes[at] + (bytes[at + 1] == '\n' ? 256 : 0)];
        if (marked.length != 0) {
          pieces.PutMarked(sink, marked);
          i = at + marked.sourceBytes;
        } else {
          Sink stepSink = sink;
          Pieces stepPieces = pieces;
          i = step(at, stepSink, stepPieces);
          sink = stepSink;
          pieces = stepPieces;
        }
      }
      if (i < end) {
        pieces.PutRun(sink, bytes + i, end - i);
        i = end;
      }
    }
  }
  // The runs may have ended on the lead byte of a double-byte character.
  if (carry.trailFirst && i == blocks * kBlock) {
    pieces.PutRun(sink, bytes + i, 1);
    i += 1;
  }
  sinkOut = sink;
  piecesOut = pieces;
  return i;
}

}  // namespace
}  // namespace quillet
