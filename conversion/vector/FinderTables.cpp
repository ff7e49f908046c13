// FinderTables: each set of bytes fitted to what a vector tests in one go.
#include "vector/FinderTables.h"

#include <algorithm>
#include <bit>

namespace quillet {

namespace {

using Members = std::array<bool, 256>;

// The runs of consecutive members, in order.
struct Runs {
  struct Run {
    unsigned first;
    unsigned last;
  };
  int count = 0;
  std::array<Run, 128> run{};
};

Runs RunsOf(const Members& members) {
  Runs runs;
  for (unsigned byte = 0; byte < 256; ++byte) {
    if (!members[byte]) {
      continue;
    }
    unsigned last = byte;
    while (last + 1 < 256 && members[last + 1]) {
      ++last;
    }
    runs.run[runs.count++] = {byte, last};
    byte = last;
  }
  return runs;
}

// The runs as a set: single bytes first, then ranges. They must fit.
ByteSet SetOf(const Runs& runs) {
  ByteSet set;
  for (bool singles : {true, false}) {
    for (int r = 0; r < runs.count; ++r) {
      const Runs::Run& run = runs.run[r];
      if ((run.first == run.last) == singles) {
        set.first[set.parts] = static_cast<unsigned char>(run.first);
        set.span[set.parts] = static_cast<unsigned char>(run.last - run.first);
        ++set.parts;
      }
    }
    if (singles) {
      set.singles = set.parts;
    }
  }
  return set;
}

std::optional<ByteSet> ExactSet(const Members& members) {
  const Runs runs = RunsOf(members);
  if (runs.count > ByteSet::kMaxParts) {
    return std::nullopt;
  }
  return SetOf(runs);
}

// The members and, when they are too many parts for a set, the fewest bytes more: the
// narrowest gaps between runs are filled until the runs fit.
ByteSet CoveringSet(const Members& members) {
  Runs runs = RunsOf(members);
  while (runs.count > ByteSet::kMaxParts) {
    int narrowest = 0;
    for (int r = 1; r + 1 < runs.count; ++r) {
      if (runs.run[r + 1].first - runs.run[r].last <
          runs.run[narrowest + 1].first - runs.run[narrowest].last) {
        narrowest = r;
      }
    }
    runs.run[narrowest].last = runs.run[narrowest + 1].last;
    std::copy(runs.run.begin() + narrowest + 2, runs.run.begin() + runs.count,
              runs.run.begin() + narrowest + 1);
    --runs.count;
  }
  return SetOf(runs);
}

// The members as two tables of sixteen entries, one by a byte's high four bits and one by its
// low four: each column of sixteen bytes with the same high bits gets a bit of its own for the
// low bits of its members, and columns with the same members share one. With more than eight
// kinds of column, the two with the most members in common are taken together.
void NibbleTables(const Members& members, std::array<std::uint8_t, 16>& low,
                  std::array<std::uint8_t, 16>& high) {
  std::array<std::uint16_t, 16> columns{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    if (members[byte]) {
      columns[byte >> 4] |= static_cast<std::uint16_t>(1u << (byte & 15));
    }
  }
  std::array<std::uint16_t, 16> kinds{};  // the members of each kind of column, by low bits
  std::array<int, 16> kindOf{};
  int kindCount = 0;
  for (int column = 0; column < 16; ++column) {
    kindOf[column] = -1;
    if (columns[column] == 0) {
      continue;
    }
    int kind = 0;
    while (kind < kindCount && kinds[kind] != columns[column]) {
      ++kind;
    }
    if (kind == kindCount) {
      kinds[kindCount++] = columns[column];
    }
    kindOf[column] = kind;
  }
  while (kindCount > 8) {
    int keep = 0;
    int merge = 1;
    for (int a = 0; a < kindCount; ++a) {
      for (int b = a + 1; b < kindCount; ++b) {
        if (std::popcount(static_cast<unsigned>(kinds[a] & kinds[b])) >
            std::popcount(static_cast<unsigned>(kinds[keep] & kinds[merge]))) {
          keep = a;
          merge = b;
        }
      }
    }
    kinds[keep] |= kinds[merge];
    kinds[merge] = kinds[--kindCount];
    for (int& kind : kindOf) {
      kind = kind == merge ? keep : kind == kindCount ? merge : kind;
    }
  }
  for (int column = 0; column < 16; ++column) {
    high[column] = kindOf[column] < 0 ? 0 : static_cast<std::uint8_t>(1u << kindOf[column]);
  }
  for (int bits = 0; bits < 16; ++bits) {
    low[bits] = 0;
    for (int kind = 0; kind < kindCount; ++kind) {
      if ((kinds[kind] >> bits & 1) != 0) {
        low[bits] |= static_cast<std::uint8_t>(1u << kind);
      }
    }
  }
}

// The growing bytes as classes for looking up: the members of a column of sixteen bytes with
// one growth form a class, shared by the columns with the same members and growth. False when
// there are more than eight classes, one for each bit of a table's entry.
bool GrowthClasses(FinderTables& tables) {
  struct Class {
    std::uint16_t lows;
    std::uint8_t growth;
  };
  std::array<Class, 8> classes{};
  int classCount = 0;
  for (unsigned column = 0; column < 16; ++column) {
    std::array<std::uint16_t, 256> lowsByGrowth{};
    for (unsigned low = 0; low < 16; ++low) {
      const std::uint8_t growth = tables.growth[column << 4 | low];
      lowsByGrowth[growth] |= static_cast<std::uint16_t>(1u << low);
    }
    for (unsigned growth = 1; growth < 256; ++growth) {
      if (lowsByGrowth[growth] == 0) {
        continue;
      }
      const Class wanted{lowsByGrowth[growth], static_cast<std::uint8_t>(growth)};
      int found = 0;
      while (found < classCount &&
             (classes[found].lows != wanted.lows || classes[found].growth != wanted.growth)) {
        ++found;
      }
      if (found == classCount) {
        if (classCount == 8) {
          return false;
        }
        classes[classCount++] = wanted;
      }
      tables.growthHigh[column] |= static_cast<std::uint8_t>(1u << found);
    }
  }
  for (int c = 0; c < classCount; ++c) {
    for (unsigned low = 0; low < 16; ++low) {
      if ((classes[c].lows >> low & 1) != 0) {
        tables.growthLow[low] |= static_cast<std::uint8_t>(1u << c);
      }
    }
    std::array<std::uint8_t, 16>& byClass = c < 4 ? tables.classGrowthLow : tables.classGrowthHigh;
    byClass[1u << (c % 4)] = classes[c].growth;
    tables.largestGrowth = std::max<int>(tables.largestGrowth, classes[c].growth);
  }
  return true;
}

// The bytes that grow, grouped by how much, each group counted apart; false when they do not
// fit the tables.
bool GroupByGrowth(FinderTables& tables) {
  for (unsigned byte = 0; byte < 256; ++byte) {
    const int growth = tables.growth[byte];
    if (growth == 0) {
      continue;
    }
    bool known = false;
    for (int g = 0; g < tables.groupCount; ++g) {
      known = known || tables.groupGrowth[g] == growth;
    }
    if (known) {
      continue;
    }
    if (tables.groupCount == FinderTables::kMaxGroups) {
      return false;
    }
    Members members{};
    for (unsigned other = byte; other < 256; ++other) {
      members[other] = tables.growth[other] == growth;
    }
    const std::optional<ByteSet> set = ExactSet(members);
    if (!set) {
      return false;
    }
    tables.groups[tables.groupCount] = *set;
    tables.groupGrowth[tables.groupCount] = growth;
    ++tables.groupCount;
  }
  return true;
}

}  // namespace

FinderTables FinderTablesOf(const FinderRules& rules, const LeadBytes& leadBytes) noexcept {
  FinderTables tables;
  Members leads{};
  Members marked{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    leads[byte] = leadBytes.IsLeadByte(static_cast<unsigned char>(byte));
    if (!leads[byte]) {
      tables.growth[byte] = rules.growth[byte];
      marked[byte] = rules.stepped[byte] || rules.growth[byte] != 0;
    }
  }
  if (rules.pair) {
    tables.hasPair = true;
    tables.pair = *rules.pair;
    marked[rules.pair->first] = true;
  }
  tables.marked = CoveringSet(marked);
  NibbleTables(marked, tables.markedLow, tables.markedHigh);
  tables.countable = GroupByGrowth(tables);
  tables.growthByLookUp = GrowthClasses(tables);
  // No more ranges than the code page gave, so they always fit.
  tables.leadBytes = *ExactSet(leads);
  return tables;
}

}  // namespace quillet
