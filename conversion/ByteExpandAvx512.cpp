// ByteExpand's kernel, with AVX-512 byte shuffles (VBMI) and compresses (VBMI2). Only this
// file is compiled for them, and the Escaper calls it only on the AVX-512 scan path. It uses
// no library templates, whose builds for these instructions the linker could pick for others.
//
// Each byte of a block gets its kind: from the table by its value, then CR LF and trail bytes
// by their neighbours. A step then spreads a quarter (or an eighth) of the block over four
// (or eight) slots per byte, looks up every slot's byte by kind and slot, and compresses away
// the slots past each spelling: the step's output, stored whole.
#include <immintrin.h>

#include "ByteExpand.h"
#include "TrailBits.h"

namespace quillet {

namespace {

// Step `step` of a block with kSlots slots per byte: which byte of the block each output slot
// comes from, and its slot number.
template <int kSlots>
struct SlotLayout {
  static constexpr int kBytesPerStep = 64 / kSlots;

  constexpr SlotLayout() {
    for (int step = 0; step < kSlots; ++step) {
      for (int slot = 0; slot < 64; ++slot) {
        from[step][slot] = static_cast<unsigned char>(step * kBytesPerStep + slot / kSlots);
      }
    }
    for (int slot = 0; slot < 64; ++slot) {
      number[slot] = static_cast<unsigned char>(slot % kSlots);
    }
  }

  alignas(64) unsigned char from[kSlots][64]{};
  alignas(64) unsigned char number[64]{};
};

constexpr SlotLayout<4> kFourSlots;
constexpr SlotLayout<8> kEightSlots;

__m512i Load(const void* at) { return _mm512_loadu_si512(at); }

__m512i Splat(unsigned char byte) { return _mm512_set1_epi8(static_cast<char>(byte)); }

// The bytes of `v` at the positions `from`. Through the zeroing form, whose header builds on
// no undefined vector, which GCC 12 warns of.
__m512i Permute(__m512i from, __m512i v) { return _mm512_maskz_permutexvar_epi8(~__mmask64{0}, from, v); }

// Writes the block `bytes` of kinds `kinds` with kSlots slots per byte from `slots`.
template <int kSlots>
char* WriteBlock(__m512i bytes, __m512i kinds, const unsigned char* slots,
                 const SlotLayout<kSlots>& layout, char* out) {
  const __m512i slotsLow = Load(slots);
  const __m512i slotsHigh = Load(slots + 64);
  const __m512i number = Load(layout.number);
  // kind * kSlots: the kinds are below 16, so no bit crosses into the next byte.
  const __m512i firstSlot = _mm512_slli_epi16(kinds, kSlots == 4 ? 2 : 3);
  for (int step = 0; step < kSlots; ++step) {
    const __m512i from = Load(layout.from[step]);
    const __m512i spread = Permute(from, bytes);
    const __m512i slot = _mm512_add_epi8(Permute(from, firstSlot), number);
    const __m512i spelled = _mm512_permutex2var_epi8(slotsLow, slot, slotsHigh);
    const __mmask64 used = _mm512_test_epi8_mask(spelled, spelled);
    const __m512i written = _mm512_mask_mov_epi8(spelled, _mm512_movepi8_mask(spelled), spread);
    _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(used, written));
    out += __builtin_popcountll(used);
  }
  return out;
}

}  // namespace

ByteExpand::Result ByteExpand::Write(const unsigned char* bytes, std::size_t blocks,
                                     char* out) const noexcept {
  const Tables& tables = m_tables;
  const __m512i kindLow = Load(tables.kindOf);
  const __m512i kindHigh = Load(tables.kindOf + 64);
  const __m512i leadLow = Load(tables.leadOf);
  const __m512i leadHigh = Load(tables.leadOf + 64);
  const __m512i cr = Splat('\r');
  const __m512i lf = Splat('\n');
  bool trailFirst = false;  // the next block's first byte is a trail byte
  __mmask64 pairGoesOn = 0;  // bit 0: the last block ended in the CR of a CR LF
  __mmask64 raw = 0;
  for (std::size_t b = 0; b < blocks; ++b) {
    const unsigned char* block = bytes + b * kBlockSize;
    const __m512i x = Load(block);
    const __mmask64 high = _mm512_movepi8_mask(x);
    __mmask64 trails = 0;
    if (tables.hasLeadBytes && (high != 0 || trailFirst)) {
      const __mmask64 leadValues =
          high & _mm512_movepi8_mask(_mm512_permutex2var_epi8(leadLow, x, leadHigh));
      trails = TrailBits(leadValues, trailFirst);
    }
    __m512i kinds = _mm512_maskz_permutex2var_epi8(~high, kindLow, x, kindHigh);
    if (tables.hasCrLf) {
      // A CR that is no trail byte starts a character, so the byte after it does too.
      const __mmask64 firsts = _kandn_mask64(
          trails, _mm512_cmpeq_epi8_mask(x, cr) & _mm512_cmpeq_epi8_mask(Load(block + 1), lf));
      const __mmask64 seconds = _kor_mask64(_kshiftli_mask64(firsts, 1), pairGoesOn);
      pairGoesOn = _kshiftri_mask64(firsts, 63);
      kinds = _mm512_mask_mov_epi8(kinds, firsts, Splat(tables.crLfFirstKind));
      kinds = _mm512_mask_mov_epi8(kinds, seconds, Splat(tables.crLfSecondKind));
    }
    // A trail byte is copied with its lead byte, whatever its value.
    kinds = _mm512_maskz_mov_epi8(~trails, kinds);
    if (tables.rawKind != 0) {
      raw = _kor_mask64(raw, _mm512_cmpeq_epi8_mask(kinds, Splat(tables.rawKind)));
    }
    if (_mm512_test_epi8_mask(kinds, kinds) == 0) {
      _mm512_storeu_si512(out, x);
      out += kBlockSize;
    } else if (_mm512_cmpge_epu8_mask(kinds, Splat(tables.firstLongKind)) == 0) {
      out = WriteBlock(x, kinds, tables.fourSlots, kFourSlots, out);
    } else {
      out = WriteBlock(x, kinds, tables.eightSlots, kEightSlots, out);
    }
  }
  // The last character may go on past the blocks: a double-byte one, or CR LF.
  std::size_t next = blocks * kBlockSize;
  if (trailFirst) {
    *out++ = static_cast<char>(bytes[next++]);
  } else if (pairGoesOn != 0) {
    for (std::uint8_t k = 0; k < tables.crLfSecondLength; ++k) {
      *out++ = tables.crLfSecond[k];
    }
    ++next;
  }
  return {next, out, raw != 0};
}

}  // namespace quillet
