// The scan's kernels thirty-two bytes at a time, with AVX2. Only this file is compiled for
// AVX2, and ByteScan calls it only on a processor that has it.
#include <immintrin.h>

#include "vector/ByteScanKernels.h"
#include "vector/VectorKernels.h"

namespace quillet::scan_kernels {
namespace {

struct Avx2 {
  using Vector = __m256i;
  static constexpr std::size_t kWidth = 32;
  static constexpr bool kLooksUp = true;

  static Vector Load(const unsigned char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  }
  static Vector Splat(unsigned char byte) { return _mm256_set1_epi8(static_cast<char>(byte)); }
  static Vector Zero() { return _mm256_setzero_si256(); }
  static Vector Equal(Vector a, Vector b) { return _mm256_cmpeq_epi8(a, b); }
  static Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
  static Vector And(Vector a, Vector b) { return _mm256_and_si256(a, b); }
  static Vector Subtract(Vector a, Vector b) { return _mm256_sub_epi8(a, b); }
  static Vector Add(Vector a, Vector b) { return _mm256_add_epi8(a, b); }
  static Vector InRange(Vector v, Vector first, Vector span) {
    // Past the range, the distance from its first byte exceeds its span, wrapping or not.
    return _mm256_cmpeq_epi8(_mm256_subs_epu8(_mm256_sub_epi8(v, first), span),
                             _mm256_setzero_si256());
  }
  static std::uint64_t Bits(Vector v) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(v));
  }
  static Vector Cleared(Vector v, std::uint64_t bits) {
    // Each byte of the bits spread over its eight bytes, and each byte tested for its own bit.
    const __m256i spread = _mm256_shuffle_epi8(
        _mm256_set1_epi32(static_cast<int>(bits)),
        _mm256_set_epi64x(0x0303030303030303, 0x0202020202020202, 0x0101010101010101, 0));
    const __m256i own = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201));
    return _mm256_andnot_si256(_mm256_cmpeq_epi8(_mm256_and_si256(spread, own), own), v);
  }
  // The shuffle looks up within each half of the vector, so both halves hold the table.
  static Vector Table(const std::uint8_t* entries) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries)));
  }
  static Vector Shuffle(Vector table, Vector v) { return _mm256_shuffle_epi8(table, v); }
  static Vector ShiftRightFour(Vector v) { return _mm256_srli_epi16(v, 4); }
  static Vector AddSaturated(Vector a, Vector b) { return _mm256_adds_epu8(a, b); }
  static std::uint32_t LaneSum(Vector v) {
    const __m256i quarters = _mm256_sad_epu8(v, _mm256_setzero_si256());
    const __m128i halves =
        _mm_add_epi64(_mm256_castsi256_si128(quarters), _mm256_extracti128_si256(quarters, 1));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(halves)) +
           static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
  }
};

}  // namespace

const Entries kAvx2 = EntriesOf<Avx2>();

}  // namespace quillet::scan_kernels
