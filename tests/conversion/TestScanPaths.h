// The scan paths as the conversion tests take them as parameters: every path the build has,
// so that a test of a path this processor lacks is reported as skipped, with the reason.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "internal/ByteScan.h"

namespace quillet {

// A test's parameter is named by its path: the report of the paths run reads it back.
inline void PrintTo(ScanPath path, std::ostream* os) { *os << ScanPathName(path); }

namespace test {

// The paths that go through a vector at a time, held to the byte-at-a-time one.
inline std::vector<ScanPath> VectorScanPaths() {
  return {kBuiltScanPaths.begin() + 1, kBuiltScanPaths.end()};
}

inline std::string ScanPathParamName(const ::testing::TestParamInfo<ScanPath>& info) {
  return ScanPathName(info.param);
}

// A test on the path of its parameter, and on no other afterwards; skipped, with the reason,
// when the processor lacks the path's instructions.
class OnScanPath : public ::testing::TestWithParam<ScanPath> {
 protected:
  void SetUp() override {
    if (const std::string missing = MissingInstructions(GetParam()); !missing.empty()) {
      GTEST_SKIP() << "not run: the processor lacks " << missing;
    }
    UseScanPath(GetParam());
  }
  void TearDown() override { UseScanPath(m_before); }

  // What `convert` gives on the byte-at-a-time path.
  template <class Convert>
  static auto OnScalarPath(Convert convert) {
    UseScanPath(ScanPath::kScalar);
    auto result = convert();
    UseScanPath(GetParam());
    return result;
  }

 private:
  ScanPath m_before = ActiveScanPath();
};

}  // namespace test
}  // namespace quillet
