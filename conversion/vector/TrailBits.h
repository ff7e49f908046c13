// TrailBits: the trail bytes of a 64-byte block of a double-byte code page, found from the
// bytes with lead-byte values, a bit for each byte. Shared by the scan's kernels and the
// expansion's. Of internal linkage, like the kernels, because each kernel's file is compiled
// for other instructions: the linker must never take one file's build for another's.
#pragma once

#include <cstdint>

namespace quillet {
namespace {

// Bit j set when byte j of a block is the trail byte of a double-byte character, from the
// block's bytes with lead-byte values. A run of such bytes that starts a character alternates
// lead byte and trail byte, and the byte after the run is a trail byte when the run's length
// is odd; `trailFirst` comes in for the block's first byte and leaves for the next block's.
inline std::uint64_t TrailBits(std::uint64_t leadValues, bool& trailFirst) {
  constexpr std::uint64_t kEven = 0x5555555555555555u;
  const std::uint64_t first = trailFirst ? 1 : 0;
  // A trail byte ends its character whatever its value, so a run starts after it.
  const std::uint64_t values = leadValues & ~first;
  const std::uint64_t runStarts = values & ~(values << 1);
  // Adding a run's lowest bit clears the run and sets the bit after it, which is clear.
  const std::uint64_t evenRuns = values & ~(values + (runStarts & kEven));
  const std::uint64_t oddRuns = values & ~evenRuns;
  const std::uint64_t leads = (evenRuns & kEven) | (oddRuns & ~kEven);
  trailFirst = (leads >> 63) != 0;
  return (leads << 1) | first;
}

}  // namespace
}  // namespace quillet
