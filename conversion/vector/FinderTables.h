// FinderTables: the rules of the finders in the form their vectors test, compiled from the
// rules of each byte: sets of bytes by compare and by range, look-up tables by four-bit
// halves, and growths grouped for counting.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "quillet/LeadBytes.h"

namespace quillet {

// What the Escaper does to each byte, in the form the scan takes. A lead byte and its trail
// byte are copied as they are, whatever these say of them.
struct FinderRules {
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
struct FinderTables {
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
  FinderRules::Pair pair{};
  ByteSet leadBytes;  // ranges only; empty in a single-byte code page
};

// The tables of `rules` under `leadBytes`.
[[nodiscard]] FinderTables FinderTablesOf(const FinderRules& rules,
                                          const LeadBytes& leadBytes) noexcept;

}  // namespace quillet
