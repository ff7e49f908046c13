// ByteScan: the bytes of a text that the Escaper has to look at, found a vector of bytes at a
// time as bit masks, and the growth of a text counted per class without a look at each byte.
// Internal to the conversion module: the Escaper is its one user.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quillet/LeadBytes.h"
#include "quillet/VectorPaths.h"
#include "vector/FinderTables.h"

namespace quillet {

namespace scan_kernels {
struct Entries;
}  // namespace scan_kernels

// A scan for one set of rules and lead bytes. It works on blocks of 64 bytes, one bit per
// byte, and never starts or ends a character inside a block on its own account: the caller
// says where the text starts and gets told where the next character starts.
class ByteScan {
 public:
  static constexpr std::size_t kBlockSize = 64;

  ByteScan(const FinderRules& rules, const LeadBytes& leadBytes, VectorPath path) noexcept;

  [[nodiscard]] VectorPath Path() const noexcept { return m_path; }

  // Whether CountGrowth can count these rules: a few growths, each of a few bytes or ranges.
  [[nodiscard]] bool CanCount() const noexcept { return m_tables.countable; }

  struct Count {
    std::uint64_t growth;  // of the characters that start in the blocks
    std::size_t resume;    // where the first character after them starts
  };

  // The growth of the characters that start in the first `blocks` blocks of `bytes`, which
  // starts a character. Reads one byte past the blocks, for the pair. Needs a vector path
  // and CanCount.
  [[nodiscard]] Count CountGrowth(const unsigned char* bytes, std::size_t blocks) const;

  // What marking blocks leaves for the blocks that follow them.
  struct Carry {
    bool trailFirst = false;  // the next byte is the trail byte of a lead byte
    bool pairOpen = false;    // the last byte is the pair's first byte, starting a character
  };

  // Sets bit j of masks[k] when byte 64k+j starts a character and grows, is stepped or is
  // the pair's first byte; a few others may be marked too, but never a trail byte or the
  // second byte of a pair. `carry` comes from the blocks before, or is fresh at the start of
  // the text, and is left for the blocks after. Needs a vector path.
  void MarkBlocks(const unsigned char* bytes, std::size_t blocks, std::uint64_t* masks,
                  Carry& carry) const;

 private:
  FinderTables m_tables;
  VectorPath m_path;
  const scan_kernels::Entries* m_kernels;  // of m_path; none for kScalar
};

}  // namespace quillet
