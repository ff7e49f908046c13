// The kernels of each vector path, built in translation units of their own so that only they
// are compiled for the instructions they use. Internal to ByteScan, which calls the kernels
// of its path.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ByteScan.h"

namespace quillet::scan_kernels {

ByteScan::Count CountGrowthSse2(const ScanTables& tables, const unsigned char* bytes,
                                std::size_t blocks);
void MarkBlocksSse2(const ScanTables& tables, const unsigned char* bytes, std::size_t blocks,
                    std::uint64_t* masks, ByteScan::Carry& carry);

ByteScan::Count CountGrowthAvx2(const ScanTables& tables, const unsigned char* bytes,
                                std::size_t blocks);
void MarkBlocksAvx2(const ScanTables& tables, const unsigned char* bytes, std::size_t blocks,
                    std::uint64_t* masks, ByteScan::Carry& carry);

}  // namespace quillet::scan_kernels
