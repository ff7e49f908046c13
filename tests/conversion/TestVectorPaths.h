// The vector paths as the conversion tests take them as parameters: every path the build has,
// so that a test of a path this processor lacks is reported as skipped, with the reason.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "vector/ByteScan.h"

namespace quillet {

// A test's parameter is named by its path: the report of the paths run reads it back.
inline void PrintTo(VectorPath path, std::ostream* os) { *os << VectorPathName(path); }

namespace test {

// The paths that go through a vector at a time, held to the byte-at-a-time one.
inline std::vector<VectorPath> VectorPathsButScalar() {
  return {kBuiltVectorPaths.begin() + 1, kBuiltVectorPaths.end()};
}

inline std::string VectorPathParamName(const ::testing::TestParamInfo<VectorPath>& info) {
  return VectorPathName(info.param);
}

// A test on the path of its parameter, and on no other afterwards; skipped, with the reason,
// when the processor lacks the path's instructions.
class OnVectorPath : public ::testing::TestWithParam<VectorPath> {
 protected:
  void SetUp() override {
    if (const std::string missing = MissingInstructions(GetParam()); !missing.empty()) {
      GTEST_SKIP() << "not run: the processor lacks " << missing;
    }
    UseVectorPath(GetParam());
  }
  void TearDown() override { UseVectorPath(m_before); }

  // What `convert` gives on the byte-at-a-time path.
  template <class Convert>
  static auto OnScalarPath(Convert convert) {
    UseVectorPath(VectorPath::kScalar);
    auto result = convert();
    UseVectorPath(GetParam());
    return result;
  }

 private:
  VectorPath m_before = ActiveVectorPath();
};

}  // namespace test
}  // namespace quillet
