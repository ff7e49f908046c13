// ByteScan: the bytes of a text that the Escaper has to look at, found a vector of bytes at a
// time as bit masks, and the growth of a text counted per class without a look at each byte.
// Internal to the conversion module: the Escaper is its one user.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "LeadBytes.h"

namespace quillet {

namespace scan_kernels {
struct Entries;
}  // namespace scan_kernels

// How a text is gone through: a byte at a time (the portable way, and the reference that the
// tests hold the others to), or sixteen, thirty-two or sixty-four bytes at a time. kAvx512 also
// writes through ByteExpand, a block at a time.
enum class ScanPath { kScalar, kSse2, kAvx2, kAvx512 };

// Every path this build has, kScalar first and the fastest last.
inline constexpr std::array<ScanPath, 4> kBuiltScanPaths = {ScanPath::kScalar, ScanPath::kSse2,
                                                            ScanPath::kAvx2, ScanPath::kAvx512};

// The path's name, in lower case: "scalar", "sse2", "avx2", "avx512".
[[nodiscard]] const char* ScanPathName(ScanPath path) noexcept;

// The instructions the path needs that this processor lacks, such as "AVX2"; empty when it
// runs the path.
[[nodiscard]] std::string MissingInstructions(ScanPath path);

// The paths this processor runs, kScalar first and the fastest last.
[[nodiscard]] std::vector<ScanPath> RunnableScanPaths();

// The path that Escapers made from now on take: the fastest runnable one, unless tests or
// benchmarks have chosen another with UseScanPath. `path` must be runnable.
[[nodiscard]] ScanPath ActiveScanPath() noexcept;
void UseScanPath(ScanPath path) noexcept;

// What the Escaper does to each byte, in the form the scan takes. A lead byte and its trail
// byte are copied as they are, whatever these say of them.
struct ScanRules {
  // Two bytes in a row that are one character of their own, such as CR LF.
  struct Pair {
    unsigned char first;  // never a lead byte
    unsigned char second;
    int extraGrowth;  // the pair's growth beyond that of its two bytes on their own
  };

  // How many bytes each byte adds to the text as a character of its own; 0 when it is copied.
  std::array<std::uint8_t, 256> growth{};
  // The bytes that must go through the Escaper's step although they do not grow.
  std::array<bool, 256> stepped{};
  std::optional<Pair> pair;
};

// A set of bytes in the form a vector tests: one compare per single byte, three steps per
// range of bytes.
struct ByteSet {
  static constexpr int kMaxParts = 10;

  int singles = 0;  // parts [0, singles) are single bytes, whose span is 0
  int parts = 0;    // parts [singles, parts) are ranges of first up to first + span
  std::array<unsigned char, kMaxParts> first{};
  std::array<unsigned char, kMaxParts> span{};
};

// The vector tables of one set of rules: what the kernels of each path read.
struct ScanTables {
  static constexpr int kMaxGroups = 4;  // distinct growths counted apart

  ByteSet marked;  // what the finder marks; may hold more than it must
  // The same bytes for a processor that looks up sixteen bytes at once: a byte is marked
  // when the entries for its low and its high four bits share a bit.
  std::array<std::uint8_t, 16> markedLow{};
  std::array<std::uint8_t, 16> markedHigh{};
  // With growthByLookUp, the growing bytes for such a processor: the entries for a byte's low
  // and high four bits share one bit, its class, and the class's growth is found by the low
  // four bits of the class in classGrowthLow and by its high four in classGrowthHigh.
  bool growthByLookUp = false;
  std::array<std::uint8_t, 16> growthLow{};
  std::array<std::uint8_t, 16> growthHigh{};
  std::array<std::uint8_t, 16> classGrowthLow{};
  std::array<std::uint8_t, 16> classGrowthHigh{};
  int largestGrowth = 1;
  bool countable = false;
  int groupCount = 0;  // with countable: the bytes that grow, by how much
  std::array<ByteSet, kMaxGroups> groups{};
  std::array<int, kMaxGroups> groupGrowth{};
  std::array<std::uint8_t, 256> growth{};
  bool hasPair = false;
  ScanRules::Pair pair{};
  ByteSet leadBytes;  // ranges only; empty in a single-byte code page
};

// A scan for one set of rules and lead bytes. It works on blocks of 64 bytes, one bit per
// byte, and never starts or ends a character inside a block on its own account: the caller
// says where the text starts and gets told where the next character starts.
class ByteScan {
 public:
  static constexpr std::size_t kBlockSize = 64;

  ByteScan(const ScanRules& rules, const LeadBytes& leadBytes, ScanPath path) noexcept;

  [[nodiscard]] ScanPath Path() const noexcept { return m_path; }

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
  ScanTables m_tables;
  ScanPath m_path;
  const scan_kernels::Entries* m_kernels;  // of m_path; none for kScalar
};

}  // namespace quillet
