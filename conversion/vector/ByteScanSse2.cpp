// The scan's kernels sixteen bytes at a time, with SSE2.
#include <emmintrin.h>

#include "vector/ByteScanKernels.h"
#include "vector/VectorKernels.h"

namespace quillet::scan_kernels {
namespace {

struct Sse2 {
  using Vector = __m128i;
  static constexpr std::size_t kWidth = 16;
  static constexpr bool kLooksUp = false;  // SSE2 has no byte shuffle

  static Vector Load(const unsigned char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  }
  static Vector Splat(unsigned char byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
  static Vector Zero() { return _mm_setzero_si128(); }
  static Vector Equal(Vector a, Vector b) { return _mm_cmpeq_epi8(a, b); }
  static Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
  static Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }
  static Vector Subtract(Vector a, Vector b) { return _mm_sub_epi8(a, b); }
  static Vector Add(Vector a, Vector b) { return _mm_add_epi8(a, b); }
  static Vector InRange(Vector v, Vector first, Vector span) {
    // Past the range, the distance from its first byte exceeds its span, wrapping or not.
    return _mm_cmpeq_epi8(_mm_subs_epu8(_mm_sub_epi8(v, first), span), _mm_setzero_si128());
  }
  static std::uint64_t Bits(Vector v) { return static_cast<std::uint16_t>(_mm_movemask_epi8(v)); }
  static Vector Cleared(Vector v, std::uint64_t bits) {
    // The two bytes of the bits, each spread over eight bytes, and each byte tested for its
    // own bit.
    __m128i spread = _mm_cvtsi32_si128(static_cast<int>(bits & 0xFFFF));
    spread = _mm_unpacklo_epi8(spread, spread);
    spread = _mm_unpacklo_epi16(spread, spread);
    spread = _mm_unpacklo_epi32(spread, spread);
    const __m128i own = _mm_set1_epi64x(0x8040201008040201);
    return _mm_andnot_si128(_mm_cmpeq_epi8(_mm_and_si128(spread, own), own), v);
  }
  static std::uint32_t LaneSum(Vector v) {
    const __m128i halves = _mm_sad_epu8(v, _mm_setzero_si128());
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(halves)) +
           static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(halves, 8)));
  }
};

}  // namespace

const Entries kSse2 = EntriesOf<Sse2>();

}  // namespace quillet::scan_kernels
