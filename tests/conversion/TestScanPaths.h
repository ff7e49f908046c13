// The scan paths this processor runs, as the conversion tests take them as parameters.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "internal/ByteScan.h"

namespace quillet::test {

// The paths that go through a vector at a time, held to the byte-at-a-time one.
inline std::vector<ScanPath> VectorScanPaths() {
  std::vector<ScanPath> paths = RunnableScanPaths();
  paths.erase(paths.begin());
  return paths;
}

inline std::string ScanPathName(const ::testing::TestParamInfo<ScanPath>& info) {
  switch (info.param) {
    case ScanPath::kScalar:
      return "Scalar";
    case ScanPath::kSse2:
      return "Sse2";
    case ScanPath::kAvx2:
      return "Avx2";
    case ScanPath::kAvx512:
      return "Avx512";
  }
  return "Unknown";
}

}  // namespace quillet::test
