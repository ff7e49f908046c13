// The kernels of each vector path, built in translation units of their own so that only they
// are compiled for the instructions they use. Internal to ByteScan, which calls the kernels
// of its path.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vector/ByteScan.h"

namespace quillet::scan_kernels {

// The kernels of one path, as ByteScan's members of the same names take them.
struct Entries {
  ByteScan::Count (*countGrowth)(const FinderTables& tables, const unsigned char* bytes,
                                 std::size_t blocks);
  void (*markBlocks)(const FinderTables& tables, const unsigned char* bytes, std::size_t blocks,
                     std::uint64_t* masks, ByteScan::Carry& carry);
};

extern const Entries kSse2;
extern const Entries kAvx2;
extern const Entries kAvx512;

}  // namespace quillet::scan_kernels
