// ByteScan: the bytes of a text that the Escaper has to look at, found a vector of bytes at a
// time as bit masks, and the growth of a text counted per class without a look at each byte.
// Internal to the conversion module: the Escaper is its one user.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "LeadBytes.h"

namespace quillet {

// How a text is gone through: a byte at a time (the portable way, and the reference that the
// tests hold the others to), or sixteen or thirty-two bytes at a time.
enum class ScanPath { kScalar, kSse2, kAvx2 };

// The paths this processor runs, kScalar first and the fastest last.
[[nodiscard]] std::vector<ScanPath> RunnableScanPaths();

// The path that Escapers made from now on take: the fastest runnable one, unless tests or
// benchmarks have chosen another with UseScanPath. `path` must be runnable.
[[nodiscard]] ScanPath ActiveScanPath() noexcept;
void UseScanPath(ScanPath path) noexcept;

// What the Escaper's steps do to each byte, in the form the scan takes.
struct ScanRules {
  // Two bytes in a row that are one character of their own, such as CR LF.
  struct Pair {
    unsigned char first;  // never a lead byte
    unsigned char second;
    int extraGrowth;  // the pair's growth beyond that of its two bytes on their own
  };

  // How many bytes each byte adds to the text as a character of its own; 0 when it is copied.
  // A lead byte and its trail byte are copied as they are, whatever these say.
  std::array<std::uint8_t, 256> growth{};
  std::optional<Pair> pair;
};

// The vector tables of one set of rules; what the kernels of each path read.
struct ScanTables {
  static constexpr int kMaxLooked = 8;  // bytes compared per vector
  static constexpr int kMaxGroups = 4;  // distinct growths counted apart
  static constexpr int kMaxLeadRanges = LeadBytes::kMaxRangeBytes / 2;  // all a code page has

  // The bytes that grow, then the pair's first byte if it does not: sorted by growth, so
  // that group g holds looked[groupStart[g]] up to looked[groupStart[g + 1]].
  int lookedCount = 0;
  std::array<unsigned char, kMaxLooked> looked{};
  int groupCount = 0;
  std::array<int, kMaxGroups + 1> groupStart{};
  std::array<int, kMaxGroups> groupGrowth{};
  std::array<std::uint8_t, 256> growth{};

  bool hasPair = false;
  ScanRules::Pair pair{};

  int leadRangeCount = 0;
  std::array<unsigned char, kMaxLeadRanges> leadFirst{};
  std::array<unsigned char, kMaxLeadRanges> leadSpan{};  // last minus first
};

// A scan for one set of rules and lead bytes. It works on blocks of 64 bytes, one bit per
// byte, and never starts or ends a character inside a block on its own account: the caller
// says where the text starts and gets told where the next character starts.
class ByteScan {
 public:
  static constexpr std::size_t kBlockSize = 64;

  // Takes `path`, or kScalar when the rules need more than the vector tables hold.
  ByteScan(const ScanRules& rules, const LeadBytes& leadBytes, ScanPath path) noexcept;

  [[nodiscard]] ScanPath Path() const noexcept { return m_path; }

  struct Count {
    std::uint64_t growth;  // of the characters that start in the blocks
    std::size_t resume;    // where the first character after them starts
  };

  // The growth of the characters that start in the first `blocks` blocks of `bytes`, which
  // starts a character. Reads one byte past the blocks, for the pair. Not for kScalar.
  [[nodiscard]] Count CountGrowth(const unsigned char* bytes, std::size_t blocks) const;

  // Sets bit j of masks[k] when byte 64k+j is no trail byte and grows or is the pair's first
  // byte; a pair's second byte that grows on its own is marked too. `trailFirst` says whether
  // bytes[0] is the trail byte of a lead byte before it, and is left saying the same of the
  // byte after the blocks. Not for kScalar.
  void MarkBlocks(const unsigned char* bytes, std::size_t blocks, std::uint64_t* masks,
                  bool& trailFirst) const;

 private:
  ScanTables m_tables;
  ScanPath m_path;
};

}  // namespace quillet
