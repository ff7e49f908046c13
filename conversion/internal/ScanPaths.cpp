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

// Whether the processor has the x86 instructions that GCC and clang name `feature`; a
// processor of another kind has none of them. It is asked on the first call, which may come
// before static constructors ran.
#if defined(__x86_64__) || defined(__i386__)
#define QUILLET_ASK_PROCESSOR() __builtin_cpu_init()
#define QUILLET_PROCESSOR_HAS(feature) __builtin_cpu_supports(feature)
#else
#define QUILLET_ASK_PROCESSOR()
#define QUILLET_PROCESSOR_HAS(feature) false
#endif

std::string MissingInstructions(ScanPath path) {
  QUILLET_ASK_PROCESSOR();
  std::string missing;
  const auto need = [&missing](bool has, const char* name) {
    if (!has) {
      missing += missing.empty() ? name : std::string(", ") + name;
    }
  };
  // Each path needs the instructions of the one before it too.
  switch (path) {
    case ScanPath::kAvx512:
      need(QUILLET_PROCESSOR_HAS("avx512bw"), "AVX-512BW");
      need(QUILLET_PROCESSOR_HAS("avx512vbmi"), "AVX-512VBMI");
      need(QUILLET_PROCESSOR_HAS("avx512vbmi2"), "AVX-512VBMI2");
      [[fallthrough]];
    case ScanPath::kAvx2:
      need(QUILLET_PROCESSOR_HAS("avx2"), "AVX2");
      [[fallthrough]];
    case ScanPath::kSse2:
      need(QUILLET_PROCESSOR_HAS("sse2"), "SSE2");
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
