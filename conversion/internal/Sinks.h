// Sinks: where the Escaper's spellings go, one shape for all: counted for the measuring pass,
// stored whole while the output has room past them, or stored exactly. Of internal linkage:
// only the Escaper's own file uses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "internal/LiteralRules.h"
#include "vector/ByteScan.h"

namespace quillet {
namespace {

// Counts the bytes of the escaped form.
struct Counter {
  std::uint64_t size = 0;
  void PutPadded(const char*, std::size_t length) { size += length; }
  void Put(const char*, std::size_t length) { size += length; }
  void PutRun(const unsigned char*, std::size_t length) { size += length; }
};

// Stores whole padded spellings: only while at least kSpellingSize bytes of room are left.
struct PaddedWriter {
  char* out;
  void PutPadded(const char* spelling, std::size_t length) {
    std::memcpy(out, spelling, kSpellingSize);
    out += length;
  }
  void Put(const char* spelling, std::size_t length) {
    std::memcpy(out, spelling, length);
    out += length;
  }
  // Copies a run of bytes that need nothing, which lies inside one block, as the whole 64
  // bytes from its start (what comes next is written over the rest): no branch on its length.
  // Only while the text has a block more after the run's block, and so the output room.
  void PutRun(const unsigned char* run, std::size_t length) {
    for (std::size_t at = 0; at < ByteScan::kBlockSize; at += 16) {
      std::memcpy(out + at, run + at, 16);
    }
    out += length;
  }
};

// Stores exactly the bytes of each spelling, for the end of the output.
struct ExactWriter {
  char* out;
  void PutPadded(const char* spelling, std::size_t length) { Put(spelling, length); }
  void Put(const char* spelling, std::size_t length) {
    std::memcpy(out, spelling, length);
    out += length;
  }
};

}  // namespace
}  // namespace quillet
