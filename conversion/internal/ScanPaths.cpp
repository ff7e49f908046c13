// ScanPaths: the processor asked for each path's instructions; the chosen path kept for all
// threads.
#include "ScanPaths.h"

#include <atomic>

namespace quillet {

const char* ScanPathName(ScanPath path) noexcept {
  // In the order of the enumeration.
  static constexpr const char* kNames[] = {"scalar", "sse2", "avx2", "avx512"};
  return kNames[static_cast<int>(path)];
}

std::string MissingInstructions(ScanPath path) {
  // The processor is asked on the first call, which may come before static constructors ran.
  __builtin_cpu_init();
  std::string missing;
  const auto need = [&missing](bool has, const char* name) {
    if (!has) {
      missing += missing.empty() ? name : std::string(", ") + name;
    }
  };
  // Each path needs the instructions of the one before it too.
  switch (path) {
    case ScanPath::kAvx512:
      need(__builtin_cpu_supports("avx512bw"), "AVX-512BW");
      need(__builtin_cpu_supports("avx512vbmi"), "AVX-512VBMI");
      need(__builtin_cpu_supports("avx512vbmi2"), "AVX-512VBMI2");
      [[fallthrough]];
    case ScanPath::kAvx2:
      need(__builtin_cpu_supports("avx2"), "AVX2");
      [[fallthrough]];
    case ScanPath::kSse2:
      need(__builtin_cpu_supports("sse2"), "SSE2");
      [[fallthrough]];
    case ScanPath::kScalar:
      break;
  }
  return missing;
}

std::vector<ScanPath> RunnableScanPaths() {
  std::vector<ScanPath> paths;
  for (const ScanPath path : kBuiltScanPaths) {
    if (MissingInstructions(path).empty()) {
      paths.push_back(path);
    }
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

}  // namespace quillet
