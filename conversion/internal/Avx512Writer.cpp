// Avx512Writer's kernel, with AVX-512 byte shuffles (VBMI) and compresses (VBMI2). Only this
// file is compiled for them, and the Escaper calls it only on the AVX-512 vector path. It uses
// no library templates, whose builds for these instructions the linker could pick for others.
//
// Each byte of a block gets its kind: from the table by its value, then CR LF and trail bytes
// by their neighbours. A step then spreads as many bytes of the block over their slots (four,
// five or eight each, room for the longest spelling) as make 64, looks up every slot's byte by
// kind and slot, and compresses away the slots past each spelling: the step's output, stored
// whole.
#include <immintrin.h>

#include "Avx512Writer.h"
#include "TrailBits.h"

namespace quillet {

namespace {

// A block spread over kSlots slots per byte, a step of 64 slots at a time: which byte of the
// block each slot comes from, its slot number, and which slots of the step are in the block.
template <int kSlots>
struct SlotLayout {
  static constexpr int kBytesPerStep = 64 / kSlots;
  static constexpr int kSteps = (64 + kBytesPerStep - 1) / kBytesPerStep;

  constexpr SlotLayout() {
    for (int step = 0; step < kSteps; ++step) {
      for (int slot = 0; slot < 64; ++slot) {
        const int byte = step * kBytesPerStep + slot / kSlots;
        const bool inStep = slot / kSlots < kBytesPerStep && byte < 64;
        from[step][slot] = static_cast<unsigned char>(inStep ? byte : 0);
        if (inStep) {
          inBlock[step] |= std::uint64_t{1} << slot;
        }
      }
    }
    for (int slot = 0; slot < 64; ++slot) {
      number[slot] = static_cast<unsigned char>(slot % kSlots);
    }
  }

  alignas(64) unsigned char from[kSteps][64]{};
  alignas(64) unsigned char number[64]{};
  std::uint64_t inBlock[kSteps]{};
};

__m512i Load(const void* at) { return _mm512_loadu_si512(at); }

__m512i Splat(unsigned char byte) { return _mm512_set1_epi8(static_cast<char>(byte)); }

// The bytes of `v` at the positions `from`. Through the zeroing form, whose header builds on
// no undefined vector, which GCC 12 warns of.
__m512i Permute(__m512i from, __m512i v) {
  return _mm512_maskz_permutexvar_epi8(~__mmask64{0}, from, v);
}

template <int kSlots>
Avx512Writer::Result WriteAll(const Avx512Writer::Tables& tables, const unsigned char* bytes,
                              std::size_t blocks, char* out, std::size_t room) {
  static constexpr SlotLayout<kSlots> kLayout;
  constexpr std::size_t kBlockSize = Avx512Writer::kBlockSize;
  const __m512i kindLow = Load(tables.kindOf);
  const __m512i kindHigh = Load(tables.kindOf + 64);
  const __m512i leadLow = Load(tables.leadOf);
  const __m512i leadHigh = Load(tables.leadOf + 64);
  const __m512i slotsLow = Load(tables.slots);
  const __m512i slotsHigh = Load(tables.slots + 64);
  const __m512i number = Load(kLayout.number);
  const __m512i cr = Splat('\r');
  const __m512i lf = Splat('\n');
  bool trailFirst = false;   // the next block's first byte is a trail byte
  __mmask64 pairGoesOn = 0;  // bit 0: the last block ended in the CR of a CR LF
  __mmask64 unescaped = 0;
  // Each byte's kind, moving the carries on to the next block.
  const auto kindsOf = [&](const unsigned char* block, __m512i x) {
    const __mmask64 high = _mm512_movepi8_mask(x);
    __mmask64 trails = 0;
    if (tables.hasLeadBytes && (high != 0 || trailFirst)) {
      const __mmask64 leadValues =
          high & _mm512_movepi8_mask(_mm512_permutex2var_epi8(leadLow, x, leadHigh));
      trails = TrailBits(leadValues, trailFirst);
    }
    __m512i kinds = _mm512_maskz_permutex2var_epi8(~high, kindLow, x, kindHigh);
    if (tables.crLfSecondLength != 0) {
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
    if (tables.unescapedKind != 0) {
      unescaped =
          _kor_mask64(unescaped, _mm512_cmpeq_epi8_mask(kinds, Splat(tables.unescapedKind)));
    }
    return kinds;
  };
  const auto spell = [&](__m512i x, __m512i kinds) {
    const __m512i firstSlot = _mm512_mullo_epi16(kinds, _mm512_set1_epi16(kSlots));
    for (int step = 0; step < kLayout.kSteps; ++step) {
      const __m512i from = Load(kLayout.from[step]);
      const __m512i spread = Permute(from, x);
      const __m512i slot = _mm512_add_epi8(Permute(from, firstSlot), number);
      const __m512i spelled = _mm512_permutex2var_epi8(slotsLow, slot, slotsHigh);
      __mmask64 used = _mm512_test_epi8_mask(spelled, spelled);
      if constexpr (kLayout.kBytesPerStep * kSlots != 64 || 64 % kLayout.kBytesPerStep != 0) {
        used = _kand_mask64(used, kLayout.inBlock[step]);
      }
      const __m512i written = _mm512_mask_mov_epi8(spelled, _mm512_movepi8_mask(spelled), spread);
      _mm512_storeu_si512(out, _mm512_maskz_compress_epi8(used, written));
      out += __builtin_popcountll(used);
    }
  };
  // Four blocks at a time are copied whole when none of their bytes needs spelling. A branch
  // per block would go either way on most texts and cost more than the steps it saves; four
  // blocks in a row are either all plain (long plain runs) or almost never (source code).
  constexpr std::size_t kGroup = 4;
  // What the next group, or block, may store at most: its longest spellings, the character
  // that goes on past it and the last store's 64 bytes.
  constexpr std::size_t kBound = kGroup * kBlockSize * kSlots + kBlockSize + 8;
  const char* const start = out;
  const auto fits = [&] { return room - static_cast<std::size_t>(out - start) >= kBound; };
  std::size_t b = 0;
  for (; b + kGroup <= blocks && fits(); b += kGroup) {
    __m512i x[kGroup];
    __m512i kinds[kGroup];
    __m512i any = _mm512_setzero_si512();
    for (std::size_t g = 0; g < kGroup; ++g) {
      const unsigned char* block = bytes + (b + g) * kBlockSize;
      x[g] = Load(block);
      kinds[g] = kindsOf(block, x[g]);
      any = _mm512_or_si512(any, kinds[g]);
    }
    if (_mm512_test_epi8_mask(any, any) == 0) {
      for (std::size_t g = 0; g < kGroup; ++g) {
        _mm512_storeu_si512(out + g * kBlockSize, x[g]);
      }
      out += kGroup * kBlockSize;
      continue;
    }
    for (std::size_t g = 0; g < kGroup; ++g) {
      spell(x[g], kinds[g]);
    }
  }
  if (b + kGroup > blocks) {
    for (; b < blocks && fits(); ++b) {
      const unsigned char* block = bytes + b * kBlockSize;
      const __m512i x = Load(block);
      spell(x, kindsOf(block, x));
    }
  }
  // The last character may go on past the blocks: a double-byte one, or CR LF.
  std::size_t next = b * kBlockSize;
  if (trailFirst) {
    *out++ = static_cast<char>(bytes[next++]);
  } else if (pairGoesOn != 0) {
    for (std::uint8_t k = 0; k < tables.crLfSecondLength; ++k) {
      *out++ = tables.crLfSecond[k];
    }
    ++next;
  }
  return {next, out, unescaped != 0};
}

}  // namespace

Avx512Writer::Result Avx512Writer::Write(const unsigned char* bytes, std::size_t blocks, char* out,
                                         std::size_t room) const noexcept {
  switch (m_tables.slotsPerByte) {
    case 4:
      return WriteAll<4>(m_tables, bytes, blocks, out, room);
    case 5:
      return WriteAll<5>(m_tables, bytes, blocks, out, room);
    default:
      return WriteAll<8>(m_tables, bytes, blocks, out, room);
  }
}

}  // namespace quillet
