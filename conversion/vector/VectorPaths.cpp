// VectorPaths: the processor asked for each path's instructions; the chosen path kept for all
// threads.
#include "quillet/VectorPaths.h"

#include <atomic>

namespace quillet {

const char* VectorPathName(VectorPath path) noexcept {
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

std::string MissingInstructions(VectorPath path) {
  QUILLET_ASK_PROCESSOR();
  std::string missing;
  const auto need = [&missing](bool has, const char* name) {
    if (!has) {
      missing += missing.empty() ? name : std::string(", ") + name;
    }
  };
  // Each path needs the instructions of the one before it too.
  switch (path) {
    case VectorPath::kAvx512:
      need(QUILLET_PROCESSOR_HAS("avx512f"), "AVX-512F");
      need(QUILLET_PROCESSOR_HAS("avx512bw"), "AVX-512BW");
      [[fallthrough]];
    case VectorPath::kAvx2:
      need(QUILLET_PROCESSOR_HAS("avx2"), "AVX2");
      [[fallthrough]];
    case VectorPath::kSse2:
      need(QUILLET_PROCESSOR_HAS("sse2"), "SSE2");
      [[fallthrough]];
    case VectorPath::kScalar:
      break;
  }
  return missing;
}

std::vector<VectorPath> RunnableVectorPaths() {
  std::vector<VectorPath> paths;
  for (const VectorPath path : kBuiltVectorPaths) {
    if (MissingInstructions(path).empty()) {
      paths.push_back(path);
    }
  }
  return paths;
}

namespace {

std::atomic<VectorPath>& ActivePath() {
  static std::atomic<VectorPath> active{RunnableVectorPaths().back()};
  return active;
}

}  // namespace

VectorPath ActiveVectorPath() noexcept { return ActivePath().load(std::memory_order_relaxed); }

void UseVectorPath(VectorPath path) noexcept {
  ActivePath().store(path, std::memory_order_relaxed);
}

}  // namespace quillet
