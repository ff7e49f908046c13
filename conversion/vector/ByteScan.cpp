// ByteScan: the call into the kernels of the chosen path, with the tables of its rules.
#include "vector/ByteScan.h"

#include "vector/ByteScanKernels.h"

namespace quillet {

namespace {

// The kernels of a vector path; none for kScalar, and none in a build without the vector paths,
// whose kernels are not compiled.
const scan_kernels::Entries* KernelsOf(VectorPath path) noexcept {
  if constexpr (kVectorPathsBuilt) {
    return path == VectorPath::kAvx512 ? &scan_kernels::kAvx512
           : path == VectorPath::kAvx2 ? &scan_kernels::kAvx2
           : path == VectorPath::kSse2 ? &scan_kernels::kSse2
                                       : nullptr;
  } else {
    return nullptr;
  }
}

}  // namespace

ByteScan::ByteScan(const FinderRules& rules, const LeadBytes& leadBytes, VectorPath path) noexcept
    : m_tables(FinderTablesOf(rules, leadBytes)), m_path(path), m_kernels(KernelsOf(path)) {}

ByteScan::Count ByteScan::CountGrowth(const unsigned char* bytes, std::size_t blocks) const {
  return m_kernels->countGrowth(m_tables, bytes, blocks);
}

void ByteScan::MarkBlocks(const unsigned char* bytes, std::size_t blocks, std::uint64_t* masks,
                          Carry& carry) const {
  m_kernels->markBlocks(m_tables, bytes, blocks, masks, carry);
}

}  // namespace quillet
