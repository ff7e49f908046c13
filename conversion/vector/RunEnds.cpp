// RunEnds: the marks of a window of the text are kept while the runs asked of fall inside it.
#include "vector/RunEnds.h"

#include <algorithm>

#include "quillet/VectorPaths.h"

namespace quillet {

RunEnds::RunEnds(const std::array<bool, 256>& ends, bool crLfInRuns) noexcept
    : m_crLfInRuns(crLfInRuns) {
  if (const VectorPath path = ActiveVectorPath(); path != VectorPath::kScalar) {
    FinderRules rules;
    rules.stepped = ends;
    m_finder.emplace(rules, LeadBytes(), path);
  }
}

std::size_t RunEnds::RunEnd(const unsigned char* bytes, std::size_t from, std::size_t n) {
  if (!m_finder) {
    return from;
  }
  std::size_t at = from;
  for (;;) {
    // Only positions are compared, so without StartText the marks of an earlier text would pass
    // for this one's.
    if (at < m_marksStart || at >= m_marksEnd) {
      // One byte stays outside the blocks, so bytes[end + 1] below can be read even at the last
      // mark: 65 bytes left give one block, 64 give none.
      const std::size_t blocks =
          std::min(kMarkedBlocks, n > at + 1 ? (n - at - 1) / ByteScan::kBlockSize : 0);
      if (blocks == 0) {
        return at;
      }
      // These rules have no pair and no lead bytes, so nothing carries over between windows.
      ByteScan::Carry fresh;
      m_finder->MarkBlocks(bytes + at, blocks, m_masks.data(), fresh);
      m_marksStart = at;
      m_marksEnd = at + blocks * ByteScan::kBlockSize;
    }
    const std::size_t offset = at - m_marksStart;
    std::size_t block = offset / ByteScan::kBlockSize;
    // Marks before `at` are dropped: offset 70 is block 1 with its low 6 bits cleared.
    std::uint64_t mask = m_masks[block] & (~std::uint64_t{0} << (offset % ByteScan::kBlockSize));
    for (;;) {
      while (mask != 0) {
        const std::size_t end = m_marksStart + block * ByteScan::kBlockSize +
                                static_cast<std::size_t>(__builtin_ctzll(mask));
        if (!m_crLfInRuns || bytes[end] != '\r' || bytes[end + 1] != '\n') {
          return end;
        }
        mask &= mask - 1;
      }
      if (++block == (m_marksEnd - m_marksStart) / ByteScan::kBlockSize) {
        break;
      }
      mask = m_masks[block];
    }
    // No mark ended the run here; `at` now lies outside the window, which forces new marks.
    at = m_marksEnd;
  }
}

}  // namespace quillet
