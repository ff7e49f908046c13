// VectorPaths: the ways through a text that this build has, which of them this processor runs,
// and the one that Escapers made from now on take.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace quillet {

// How a text is gone through: a byte at a time (the portable way, and the reference that the
// tests hold the others to), or sixteen, thirty-two or sixty-four bytes at a time.
enum class VectorPath { kScalar, kSse2, kAvx2, kAvx512 };

// Every path there is, built or not, kScalar first and the fastest last.
inline constexpr std::array<VectorPath, 4> kVectorPaths = {VectorPath::kScalar, VectorPath::kSse2,
                                                           VectorPath::kAvx2, VectorPath::kAvx512};

// Every path this build has, kScalar first and the fastest last. The vector paths are x86
// code: a build for another processor, such as WebAssembly for the page, has the
// byte-at-a-time path alone (conversion/CMakeLists.txt compiles their kernels on the same
// condition).
#if defined(__x86_64__) || defined(__i386__)
inline constexpr bool kVectorPathsBuilt = true;
inline constexpr std::array<VectorPath, 4> kBuiltVectorPaths = kVectorPaths;
#else
inline constexpr bool kVectorPathsBuilt = false;
inline constexpr std::array<VectorPath, 1> kBuiltVectorPaths = {VectorPath::kScalar};
#endif

// The path's name, in lower case: "scalar", "sse2", "avx2", "avx512".
[[nodiscard]] const char* VectorPathName(VectorPath path) noexcept;

// The instructions the path needs that this processor lacks, such as "AVX2"; empty when it
// runs the path.
[[nodiscard]] std::string MissingInstructions(VectorPath path);

// The paths this processor runs, kScalar first and the fastest last.
[[nodiscard]] std::vector<VectorPath> RunnableVectorPaths();

// The path that Escapers made from now on take: the fastest runnable one, unless tests or
// benchmarks have chosen another with UseVectorPath. `path` must be runnable.
[[nodiscard]] VectorPath ActiveVectorPath() noexcept;
void UseVectorPath(VectorPath path) noexcept;

}  // namespace quillet
