// VectorKernels: the scan's kernels written once over a vector type V; ByteScanSse2.cpp,
// ByteScanAvx2.cpp and ByteScanAvx512.cpp build them for theirs. Everything here has internal
// linkage, so that the linker can never take one file's build of it for another's.
//
// V gives: Vector, kWidth (bytes per vector), Load, Splat, Zero, Equal, Or, And, Subtract (per
// byte), InRange(v, first, span) (first <= byte <= first + span), Bits (one bit per byte, from
// each byte's top bit), Cleared(v, bits) (v with the bytes whose bits are set cleared), Add (per
// byte) and LaneSum (the sum of the bytes). With kLooksUp,
// also Table (sixteen bytes to look up in), Shuffle(table, v) (each byte's entry, for bytes
// below 16), ShiftRightFour (each byte's high four bits, moved down; the bits above them need
// not be clear) and AddSaturated (per byte, up to 0xFF).
#pragma once

#include <cstddef>
#include <cstdint>

#include "vector/ByteScan.h"
#include "vector/ByteScanKernels.h"
#include "vector/TrailBits.h"

namespace quillet::scan_kernels {
namespace {

template <class V>
class Kernels {
 public:
  using Vector = typename V::Vector;

  explicit Kernels(const FinderTables& tables)
      : m_tables(tables), m_marked(tables.marked), m_leadBytes(tables.leadBytes) {
    if constexpr (V::kLooksUp) {
      m_markedLow = V::Table(tables.markedLow.data());
      m_markedHigh = V::Table(tables.markedHigh.data());
      m_growthLow = V::Table(tables.growthLow.data());
      m_growthHigh = V::Table(tables.growthHigh.data());
      m_classGrowthLow = V::Table(tables.classGrowthLow.data());
      m_classGrowthHigh = V::Table(tables.classGrowthHigh.data());
    }
    for (int g = 0; g < tables.groupCount; ++g) {
      m_groups[g] = SplatSet(tables.groups[g]);
    }
    m_pairFirst = V::Splat(tables.pair.first);
    m_pairSecond = V::Splat(tables.pair.second);
  }

  ByteScan::Count CountGrowth(const unsigned char* bytes, std::size_t blocks) const {
    return m_tables.leadBytes.parts > 0 ? CountIn<true>(bytes, blocks)
                                        : CountIn<false>(bytes, blocks);
  }

  void MarkBlocks(const unsigned char* bytes, std::size_t blocks, std::uint64_t* masks,
                  ByteScan::Carry& carry) const {
    if (m_tables.leadBytes.parts > 0) {
      MarkIn<true>(bytes, blocks, masks, carry);
    } else {
      MarkIn<false>(bytes, blocks, masks, carry);
    }
  }

 private:
  static constexpr std::size_t kVectors = ByteScan::kBlockSize / V::kWidth;

  // A ByteSet with its bytes spread over whole vectors.
  struct SplatSet {
    SplatSet() = default;
    explicit SplatSet(const ByteSet& set) : singles(set.singles), parts(set.parts) {
      for (int p = 0; p < set.parts; ++p) {
        first[p] = V::Splat(set.first[p]);
        span[p] = V::Splat(set.span[p]);
      }
    }

    // A mask of the bytes of `v` in the set.
    Vector Members(Vector v) const {
      Vector marks = V::Zero();
      for (int p = 0; p < singles; ++p) {
        marks = V::Or(marks, V::Equal(v, first[p]));
      }
      for (int p = singles; p < parts; ++p) {
        marks = V::Or(marks, V::InRange(v, first[p], span[p]));
      }
      return marks;
    }

    int singles = 0;
    int parts = 0;
    Vector first[ByteSet::kMaxParts];
    Vector span[ByteSet::kMaxParts];
  };

  // The entries of `low` and `high` for each byte's low and high four bits, ANDed.
  static Vector ByNibbles(Vector v, Vector low, Vector high) {
    const Vector nibble = V::Splat(0x0F);
    return V::And(V::Shuffle(low, V::And(v, nibble)),
                  V::Shuffle(high, V::And(V::ShiftRightFour(v), nibble)));
  }

  // The bytes whose entries in the two tables share a bit: any shared bit lifts the byte to
  // 0x80 or more, which Bits reads.
  static Vector LookUp(Vector v, Vector low, Vector high) {
    return V::AddSaturated(ByNibbles(v, low, high), V::Splat(0x7F));
  }

  // Each byte's growth, by its class (the bit its entries share) in the two class tables.
  Vector GrowthOf(Vector v) const {
    const Vector classBit = ByNibbles(v, m_growthLow, m_growthHigh);
    const Vector nibble = V::Splat(0x0F);
    return V::Add(V::Shuffle(m_classGrowthLow, V::And(classBit, nibble)),
                  V::Shuffle(m_classGrowthHigh, V::And(V::ShiftRightFour(classBit), nibble)));
  }

  static std::uint64_t BitsAt(Vector marks, std::size_t vector) {
    return V::Bits(marks) << (vector * V::kWidth);
  }

  std::uint64_t LeadValueBits(const unsigned char* block) const {
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < kVectors; ++k) {
      bits |= BitsAt(m_leadBytes.Members(V::Load(block + k * V::kWidth)), k);
    }
    return bits;
  }

  // The trail bytes of a block whose top bits are `high`, moving `trailFirst` on.
  std::uint64_t TrailsOf(const unsigned char* block, std::uint64_t high, bool& trailFirst) const {
    if (high == 0 && !trailFirst) {
      return 0;
    }
    return TrailBits(high != 0 ? LeadValueBits(block) : 0, trailFirst);
  }

  // Counts the bytes that grow, group by group, with a compare for each byte and range.
  class GroupCounts {
   public:
    explicit GroupCounts(const Kernels& kernels) : m_kernels(kernels) {
      for (Vector& count : m_counts) {
        count = V::Zero();
      }
    }
    // Each byte lane goes up by at most one per vector.
    [[nodiscard]] std::size_t VectorsPerFlush() const { return 255; }
    // Counts the bytes of `v` that grow, but for those whose bits in `trails` are set.
    template <bool kDoubleByte>
    void Add(Vector v, std::uint64_t trails) {
      for (int g = 0; g < m_kernels.m_tables.groupCount; ++g) {
        Vector marks = m_kernels.m_groups[g].Members(v);
        if constexpr (kDoubleByte) {
          marks = V::Cleared(marks, trails);
        }
        m_counts[g] = V::Subtract(m_counts[g], marks);  // a mark is -1
      }
    }
    std::int64_t Flush() {
      std::int64_t growth = 0;
      for (int g = 0; g < m_kernels.m_tables.groupCount; ++g) {
        growth +=
            static_cast<std::int64_t>(V::LaneSum(m_counts[g])) * m_kernels.m_tables.groupGrowth[g];
        m_counts[g] = V::Zero();
      }
      return growth;
    }

   private:
    const Kernels& m_kernels;
    Vector m_counts[FinderTables::kMaxGroups];
  };

  // Adds up each byte's growth, looked up by its class in the two tables of sixteen.
  class LookedUpGrowth {
   public:
    explicit LookedUpGrowth(const Kernels& kernels) : m_kernels(kernels), m_sum(V::Zero()) {}
    [[nodiscard]] std::size_t VectorsPerFlush() const {
      return 255 / m_kernels.m_tables.largestGrowth;
    }
    template <bool kDoubleByte>
    void Add(Vector v, std::uint64_t trails) {
      Vector growth = m_kernels.GrowthOf(v);
      if constexpr (kDoubleByte) {
        growth = V::Cleared(growth, trails);
      }
      m_sum = V::Add(m_sum, growth);
    }
    std::int64_t Flush() {
      const std::int64_t growth = V::LaneSum(m_sum);
      m_sum = V::Zero();
      return growth;
    }

   private:
    const Kernels& m_kernels;
    Vector m_sum;
  };

  template <bool kDoubleByte>
  ByteScan::Count CountIn(const unsigned char* bytes, std::size_t blocks) const {
    if constexpr (V::kLooksUp) {
      if (m_tables.growthByLookUp) {
        LookedUpGrowth counts(*this);
        return CountWith<kDoubleByte>(bytes, blocks, counts);
      }
    }
    GroupCounts counts(*this);
    return CountWith<kDoubleByte>(bytes, blocks, counts);
  }

  template <bool kDoubleByte, class Counts>
  ByteScan::Count CountWith(const unsigned char* bytes, std::size_t blocks, Counts& counts) const {
    Vector pairs = V::Zero();
    std::int64_t growth = 0;
    const auto flush = [&] {
      growth += counts.Flush();
      growth += static_cast<std::int64_t>(V::LaneSum(pairs)) * m_tables.pair.extraGrowth;
      pairs = V::Zero();
    };
    const std::size_t vectorsPerFlush = counts.VectorsPerFlush();
    bool trailFirst = false;
    std::uint64_t trails = 0;
    std::size_t sinceFlush = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
      if (sinceFlush + kVectors > vectorsPerFlush) {
        flush();
        sinceFlush = 0;
      }
      sinceFlush += kVectors;
      const unsigned char* block = bytes + b * ByteScan::kBlockSize;
      Vector v[kVectors];
      std::uint64_t high = 0;
      for (std::size_t k = 0; k < kVectors; ++k) {
        v[k] = V::Load(block + k * V::kWidth);
        if constexpr (kDoubleByte) {
          high |= BitsAt(v[k], k);
        }
      }
      if constexpr (kDoubleByte) {
        trails = TrailsOf(block, high, trailFirst);
      }
      for (std::size_t k = 0; k < kVectors; ++k) {
        // A trail byte is copied with its lead byte: it adds nothing, and starts no pair.
        const std::uint64_t trailsHere = trails >> (k * V::kWidth);
        counts.template Add<kDoubleByte>(v[k], trailsHere);
        if (m_tables.hasPair) {
          Vector marks = V::And(V::Equal(v[k], m_pairFirst),
                                V::Equal(V::Load(block + k * V::kWidth + 1), m_pairSecond));
          if constexpr (kDoubleByte) {
            marks = V::Cleared(marks, trailsHere);
          }
          pairs = V::Subtract(pairs, marks);  // a mark is -1
        }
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
              ByteScan::Carry& carry) const {
    for (std::size_t b = 0; b < blocks; ++b) {
      const unsigned char* block = bytes + b * ByteScan::kBlockSize;
      std::uint64_t high = 0;
      std::uint64_t marked = 0;
      std::uint64_t firsts = 0;
      std::uint64_t seconds = 0;
      for (std::size_t k = 0; k < kVectors; ++k) {
        const Vector v = V::Load(block + k * V::kWidth);
        if constexpr (V::kLooksUp) {
          marked |= BitsAt(LookUp(v, m_markedLow, m_markedHigh), k);
        } else {
          marked |= BitsAt(m_marked.Members(v), k);
        }
        if (m_tables.hasPair) {
          firsts |= BitsAt(V::Equal(v, m_pairFirst), k);
          seconds |= BitsAt(V::Equal(v, m_pairSecond), k);
        }
        if constexpr (kDoubleByte) {
          high |= BitsAt(v, k);
        }
      }
      if constexpr (kDoubleByte) {
        const std::uint64_t trails = TrailsOf(block, high, carry.trailFirst);
        marked &= ~trails;
        firsts &= ~trails;
      }
      if (m_tables.hasPair) {
        // The second byte of a pair goes with the first; it is no character of its own.
        marked &= ~(((firsts << 1) | (carry.pairOpen ? 1 : 0)) & seconds);
        carry.pairOpen = (firsts >> 63) != 0;
      }
      masks[b] = marked;
    }
  }

  const FinderTables& m_tables;
  SplatSet m_marked;
  Vector m_markedLow;
  Vector m_markedHigh;
  Vector m_growthLow;
  Vector m_growthHigh;
  Vector m_classGrowthLow;
  Vector m_classGrowthHigh;
  SplatSet m_leadBytes;
  SplatSet m_groups[FinderTables::kMaxGroups];
  Vector m_pairFirst;
  Vector m_pairSecond;
};

// The kernels built for V, as the entries of its path.
template <class V>
constexpr Entries EntriesOf() {
  return {[](const FinderTables& tables, const unsigned char* bytes, std::size_t blocks) {
            return Kernels<V>(tables).CountGrowth(bytes, blocks);
          },
          [](const FinderTables& tables, const unsigned char* bytes, std::size_t blocks,
             std::uint64_t* masks, ByteScan::Carry& carry) {
            Kernels<V>(tables).MarkBlocks(bytes, blocks, masks, carry);
          }};
}

}  // namespace
}  // namespace quillet::scan_kernels
