// The scan's kernels sixty-four bytes at a time, a whole block in one vector, with AVX-512
// (BW). Only this file is compiled for it, and ByteScan calls it only on the AVX-512 path.
#include <immintrin.h>

#include "vector/ByteScanKernels.h"
#include "vector/VectorKernels.h"

namespace quillet::scan_kernels {
namespace {

struct Avx512 {
  using Vector = __m512i;
  static constexpr std::size_t kWidth = 64;
  static constexpr bool kLooksUp = true;

  static Vector Load(const unsigned char* at) { return _mm512_loadu_si512(at); }
  static Vector Splat(unsigned char byte) { return _mm512_set1_epi8(static_cast<char>(byte)); }
  static Vector Zero() { return _mm512_setzero_si512(); }
  // The kernels take a compare as a vector of 0 or 0xFF bytes, as the narrower paths give it.
  static Vector Equal(Vector a, Vector b) { return _mm512_movm_epi8(_mm512_cmpeq_epi8_mask(a, b)); }
  static Vector Or(Vector a, Vector b) { return _mm512_or_si512(a, b); }
  static Vector And(Vector a, Vector b) { return _mm512_and_si512(a, b); }
  static Vector Subtract(Vector a, Vector b) { return _mm512_sub_epi8(a, b); }
  static Vector Add(Vector a, Vector b) { return _mm512_add_epi8(a, b); }
  static Vector InRange(Vector v, Vector first, Vector span) {
    // Past the range, the distance from its first byte exceeds its span, wrapping or not.
    return _mm512_movm_epi8(_mm512_cmple_epu8_mask(_mm512_sub_epi8(v, first), span));
  }
  static std::uint64_t Bits(Vector v) { return _mm512_movepi8_mask(v); }
  static Vector Cleared(Vector v, std::uint64_t bits) { return _mm512_maskz_mov_epi8(~bits, v); }
  // The shuffle looks up within each quarter of the vector, so every quarter holds the table.
  // Through the zeroing form, whose header builds on no undefined vector, which GCC 12 warns of.
  static Vector Table(const std::uint8_t* entries) {
    return _mm512_maskz_broadcast_i32x4(static_cast<__mmask16>(0xFFFF),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(entries)));
  }
  static Vector Shuffle(Vector table, Vector v) { return _mm512_shuffle_epi8(table, v); }
  static Vector ShiftRightFour(Vector v) { return _mm512_srli_epi16(v, 4); }
  static Vector AddSaturated(Vector a, Vector b) { return _mm512_adds_epu8(a, b); }
  // Summed through memory: the counts are flushed only every few hundred vectors.
  static std::uint32_t LaneSum(Vector v) {
    alignas(64) std::uint64_t eighths[8];
    _mm512_store_si512(eighths, _mm512_sad_epu8(v, _mm512_setzero_si512()));
    std::uint64_t sum = 0;
    for (const std::uint64_t eighth : eighths) {
      sum += eighth;
    }
    return static_cast<std::uint32_t>(sum);
  }
};

}  // namespace

const Entries kAvx512 = EntriesOf<Avx512>();

}  // namespace quillet::scan_kernels
