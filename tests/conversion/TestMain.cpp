// The conversion tests' main: GoogleTest's, and at the end of a run one line that names each
// vector path this build has as run, or not run with the reason, so that no path passes silently.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "TestVectorPaths.h"

namespace {

using quillet::kBuiltVectorPaths;
using quillet::VectorPath;

class PathsRunReport : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo& info) override {
    if (info.value_param() == nullptr) {
      return;
    }
    for (std::size_t p = 0; p < kBuiltVectorPaths.size(); ++p) {
      if (info.value_param() == ::testing::PrintToString(kBuiltVectorPaths[p])) {
        m_selected[p] = true;
        m_ran[p] = m_ran[p] || !info.result()->Skipped();
      }
    }
  }

  // For example "vector paths: scalar run, sse2 run, avx2 run, avx512 not run (the processor
  // lacks AVX-512BW)"; nothing when no test of a path was selected.
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    std::string line;
    for (std::size_t p = 0; p < kBuiltVectorPaths.size(); ++p) {
      const VectorPath path = kBuiltVectorPaths[p];
      line += line.empty() ? "vector paths: " : ", ";
      line += quillet::VectorPathName(path);
      if (m_ran[p]) {
        line += " run";
      } else if (const std::string missing = quillet::MissingInstructions(path); !missing.empty()) {
        line += " not run (the processor lacks " + missing + ")";
      } else {
        line += m_selected[p] ? " not run (every test of it skipped)"
                              : " not run (no test of it selected)";
      }
    }
    if (std::find(m_selected.begin(), m_selected.end(), true) != m_selected.end()) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    }
  }

 private:
  std::array<bool, kBuiltVectorPaths.size()> m_selected{};
  std::array<bool, kBuiltVectorPaths.size()> m_ran{};
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new PathsRunReport);
  return RUN_ALL_TESTS();
}
