// VectorKernels: the scan's kernels written once over a vector type V; ByteScanSse2.cpp and
// ByteScanAvx2.cpp build them for theirs. Everything here has internal linkage, so that the
// linker can never take one file's build of it for the other's.
//
// V gives: Vector, kWidth (bytes per vector), Load, Splat, Zero, Equal, Or, And, Subtract (per
// byte), InRange(v, first, span) (first <= byte <= first + span), Bits (one bit per byte, from
// each byte's top bit) and LaneSum (the sum of the bytes).
#pragma once

#include <cstddef>
#include <cstdint>

#include "ByteScan.h"

namespace quillet::scan_kernels {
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

template <class V>
class Kernels {
 public:
  using Vector = typename V::Vector;

  explicit Kernels(const ScanTables& tables) : m_tables(tables) {
    for (int i = 0; i < tables.lookedCount; ++i) {
      m_looked[i] = V::Splat(tables.looked[i]);
    }
    m_pairFirst = V::Splat(tables.pair.first);
    m_pairSecond = V::Splat(tables.pair.second);
    for (int r = 0; r < tables.leadRangeCount; ++r) {
      m_leadFirst[r] = V::Splat(tables.leadFirst[r]);
      m_leadSpan[r] = V::Splat(tables.leadSpan[r]);
    }
  }

  ByteScan::Count CountGrowth(const unsigned char* bytes, std::size_t blocks) const {
    return m_tables.leadRangeCount > 0 ? CountIn<true>(bytes, blocks)
                                       : CountIn<false>(bytes, blocks);
  }

  void MarkBlocks(const unsigned char* bytes, std::size_t blocks, std::uint64_t* masks,
                  bool& trailFirst) const {
    if (m_tables.leadRangeCount > 0) {
      MarkIn<true>(bytes, blocks, masks, trailFirst);
    } else {
      MarkIn<false>(bytes, blocks, masks, trailFirst);
    }
  }

 private:
  static constexpr std::size_t kVectors = ByteScan::kBlockSize / V::kWidth;
  // Each byte lane of a count goes up by at most one per vector, and holds at most 255.
  static constexpr std::size_t kBlocksPerFlush = 255 / kVectors;

  static std::uint64_t BitsAt(Vector marks, std::size_t vector) {
    return V::Bits(marks) << (vector * V::kWidth);
  }

  // The bytes of group g, as a mask per byte.
  Vector GroupMarks(Vector v, int g) const {
    Vector marks = V::Zero();
    for (int i = m_tables.groupStart[g]; i < m_tables.groupStart[g + 1]; ++i) {
      marks = V::Or(marks, V::Equal(v, m_looked[i]));
    }
    return marks;
  }

  std::uint64_t LeadValueBits(const unsigned char* block) const {
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < kVectors; ++k) {
      const Vector v = V::Load(block + k * V::kWidth);
      Vector marks = V::Zero();
      for (int r = 0; r < m_tables.leadRangeCount; ++r) {
        marks = V::Or(marks, V::InRange(v, m_leadFirst[r], m_leadSpan[r]));
      }
      bits |= BitsAt(marks, k);
    }
    return bits;
  }

  // What the byte at block[j] added to the counts, as a character of its own.
  std::int64_t CountedAt(const unsigned char* block, std::size_t j) const {
    const unsigned char byte = block[j];
    std::int64_t counted = m_tables.growth[byte];
    if (m_tables.hasPair && byte == m_tables.pair.first && block[j + 1] == m_tables.pair.second) {
      counted += m_tables.pair.extraGrowth;
    }
    return counted;
  }

  template <bool kDoubleByte>
  ByteScan::Count CountIn(const unsigned char* bytes, std::size_t blocks) const {
    Vector counts[ScanTables::kMaxGroups];
    Vector pairs = V::Zero();
    for (Vector& count : counts) {
      count = V::Zero();
    }
    std::int64_t growth = 0;
    const auto flush = [&] {
      for (int g = 0; g < m_tables.groupCount; ++g) {
        growth += static_cast<std::int64_t>(V::LaneSum(counts[g])) * m_tables.groupGrowth[g];
        counts[g] = V::Zero();
      }
      growth += static_cast<std::int64_t>(V::LaneSum(pairs)) * m_tables.pair.extraGrowth;
      pairs = V::Zero();
    };
    bool trailFirst = false;
    std::uint64_t trails = 0;
    std::size_t sinceFlush = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
      const unsigned char* block = bytes + b * ByteScan::kBlockSize;
      std::uint64_t high = 0;
      std::uint64_t counted = 0;
      for (std::size_t k = 0; k < kVectors; ++k) {
        const unsigned char* at = block + k * V::kWidth;
        const Vector v = V::Load(at);
        Vector any = V::Zero();
        for (int g = 0; g < m_tables.groupCount; ++g) {
          const Vector marks = GroupMarks(v, g);
          counts[g] = V::Subtract(counts[g], marks);  // a mark is -1
          any = V::Or(any, marks);
        }
        if (m_tables.hasPair) {
          const Vector marks =
              V::And(V::Equal(v, m_pairFirst), V::Equal(V::Load(at + 1), m_pairSecond));
          pairs = V::Subtract(pairs, marks);
          any = V::Or(any, marks);
        }
        if constexpr (kDoubleByte) {
          high |= BitsAt(v, k);
          counted |= BitsAt(any, k);
        }
      }
      if constexpr (kDoubleByte) {
        // The counts took every byte for a character of its own; trail bytes are not.
        trails = high != 0 || trailFirst
                     ? TrailBits(high != 0 ? LeadValueBits(block) : 0, trailFirst)
                     : 0;
        for (std::uint64_t wrong = trails & counted; wrong != 0; wrong &= wrong - 1) {
          growth -= CountedAt(block, static_cast<std::size_t>(__builtin_ctzll(wrong)));
        }
      }
      if (++sinceFlush == kBlocksPerFlush) {
        flush();
        sinceFlush = 0;
      }
    }
    flush();
    const std::size_t end = blocks * ByteScan::kBlockSize;
    // The last character may end past the blocks: a lead byte, or the pair's first byte, whose
    // second byte then counts with it.
    const bool pairAcross = m_tables.hasPair && end > 0 && (trails >> 63) == 0 &&
                            bytes[end - 1] == m_tables.pair.first &&
                            bytes[end] == m_tables.pair.second;
    if (pairAcross) {
      growth += m_tables.growth[bytes[end]];
    }
    return {static_cast<std::uint64_t>(growth), end + (trailFirst || pairAcross ? 1 : 0)};
  }

  template <bool kDoubleByte>
  void MarkIn(const unsigned char* bytes, std::size_t blocks, std::uint64_t* masks,
              bool& trailFirst) const {
    for (std::size_t b = 0; b < blocks; ++b) {
      const unsigned char* block = bytes + b * ByteScan::kBlockSize;
      std::uint64_t high = 0;
      std::uint64_t looked = 0;
      for (std::size_t k = 0; k < kVectors; ++k) {
        const Vector v = V::Load(block + k * V::kWidth);
        Vector marks = V::Zero();
        for (int i = 0; i < m_tables.lookedCount; ++i) {
          marks = V::Or(marks, V::Equal(v, m_looked[i]));
        }
        looked |= BitsAt(marks, k);
        if constexpr (kDoubleByte) {
          high |= BitsAt(v, k);
        }
      }
      if constexpr (kDoubleByte) {
        if (high != 0 || trailFirst) {
          looked &= ~TrailBits(high != 0 ? LeadValueBits(block) : 0, trailFirst);
        }
      }
      masks[b] = looked;
    }
  }

  const ScanTables& m_tables;
  Vector m_looked[ScanTables::kMaxLooked];
  Vector m_pairFirst;
  Vector m_pairSecond;
  Vector m_leadFirst[ScanTables::kMaxLeadRanges];
  Vector m_leadSpan[ScanTables::kMaxLeadRanges];
};

}  // namespace
}  // namespace quillet::scan_kernels
