// ByteScan: the choice of path, the rules turned into vector tables, and the call into the
// kernels of the path.
#include "ByteScan.h"

#include <atomic>

#include "ByteScanKernels.h"

namespace quillet {

std::vector<ScanPath> RunnableScanPaths() {
  // The processor is asked on the first call, which may come before static constructors ran.
  __builtin_cpu_init();
  std::vector<ScanPath> paths{ScanPath::kScalar};
  if (__builtin_cpu_supports("sse2")) {
    paths.push_back(ScanPath::kSse2);
  }
  if (__builtin_cpu_supports("avx2")) {
    paths.push_back(ScanPath::kAvx2);
  }
  return paths;
}

namespace {

std::atomic<ScanPath>& ActivePath() {
  static std::atomic<ScanPath> active{RunnableScanPaths().back()};
  return active;
}

}  // namespace

ScanPath ActiveScanPath() noexcept { return ActivePath().load(std::memory_order_relaxed); }

void UseScanPath(ScanPath path) noexcept { ActivePath().store(path, std::memory_order_relaxed); }

ByteScan::ByteScan(const ScanRules& rules, const LeadBytes& leadBytes, ScanPath path) noexcept
    : m_path(path) {
  ScanTables& tables = m_tables;
  // The bytes that grow, grouped by how much, each group counted apart.
  for (unsigned byte = 0; byte < 256; ++byte) {
    const auto value = static_cast<unsigned char>(byte);
    tables.growth[byte] = leadBytes.IsLeadByte(value) ? 0 : rules.growth[byte];
  }
  std::array<int, ScanTables::kMaxGroups> members{};
  int lookedCount = 0;
  for (unsigned byte = 0; byte < 256; ++byte) {
    const int growth = tables.growth[byte];
    if (growth == 0) {
      continue;
    }
    int g = 0;
    while (g < tables.groupCount && tables.groupGrowth[g] != growth) {
      ++g;
    }
    if (g == ScanTables::kMaxGroups || lookedCount == ScanTables::kMaxLooked) {
      m_path = ScanPath::kScalar;
      return;
    }
    if (g == tables.groupCount) {
      tables.groupGrowth[g] = growth;
      ++tables.groupCount;
    }
    ++members[g];
    ++lookedCount;
  }
  std::array<int, ScanTables::kMaxGroups> next{};
  for (int g = 0; g < tables.groupCount; ++g) {
    tables.groupStart[g + 1] = tables.groupStart[g] + members[g];
    next[g] = tables.groupStart[g];
  }
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (int g = 0; g < tables.groupCount; ++g) {
      if (tables.growth[byte] == tables.groupGrowth[g]) {
        tables.looked[next[g]++] = static_cast<unsigned char>(byte);
      }
    }
  }
  // The pair's first byte is looked at even when it does not grow on its own.
  if (rules.pair) {
    tables.hasPair = true;
    tables.pair = *rules.pair;
    if (tables.growth[rules.pair->first] == 0) {
      if (lookedCount == ScanTables::kMaxLooked) {
        m_path = ScanPath::kScalar;
        return;
      }
      tables.looked[lookedCount++] = rules.pair->first;
    }
  }
  tables.lookedCount = lookedCount;

  // The lead bytes as ranges, which a vector compares a whole range at a time. They are no
  // more than the ranges the code page gave, so they always fit.
  for (unsigned byte = 0x80; byte < 256; ++byte) {
    if (!leadBytes.IsLeadByte(static_cast<unsigned char>(byte))) {
      continue;
    }
    unsigned last = byte;
    while (last + 1 < 256 && leadBytes.IsLeadByte(static_cast<unsigned char>(last + 1))) {
      ++last;
    }
    tables.leadFirst[tables.leadRangeCount] = static_cast<unsigned char>(byte);
    tables.leadSpan[tables.leadRangeCount] = static_cast<unsigned char>(last - byte);
    ++tables.leadRangeCount;
    byte = last;
  }
}

ByteScan::Count ByteScan::CountGrowth(const unsigned char* bytes, std::size_t blocks) const {
  return m_path == ScanPath::kAvx2 ? scan_kernels::CountGrowthAvx2(m_tables, bytes, blocks)
                                   : scan_kernels::CountGrowthSse2(m_tables, bytes, blocks);
}

void ByteScan::MarkBlocks(const unsigned char* bytes, std::size_t blocks, std::uint64_t* masks,
                          bool& trailFirst) const {
  if (m_path == ScanPath::kAvx2) {
    scan_kernels::MarkBlocksAvx2(m_tables, bytes, blocks, masks, trailFirst);
  } else {
    scan_kernels::MarkBlocksSse2(m_tables, bytes, blocks, masks, trailFirst);
  }
}

}  // namespace quillet
