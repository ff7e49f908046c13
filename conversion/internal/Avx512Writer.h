// Avx512Writer: the Escaper's writing pass a 64-byte block at a time, for processors with
// AVX-512 byte shuffles and compresses: each byte's spelling is looked up by its kind, and the
// spellings of a block are packed together, with no branch for a byte that needs escaping.
// Internal to the conversion module: the Escaper is its one user.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillet {

class Avx512Writer {
 public:
  static constexpr std::size_t kBlockSize = 64;

  // The tables, in the layout the kernel loads them in: plain arrays, so that the kernel's file
  // builds no library template. Avx512TablesOf makes them from the rules, when they fit: no
  // spelling longer than eight bytes or holding a NUL or a byte at or above 0x80, no byte at
  // or above 0x80 spelled or noted, and at most sixteen kinds of byte.
  struct Tables {
    static constexpr int kMaxKinds = 16;

    // By a byte's low seven bits: the kind of a byte below 0x80 (0: copied), and 0x80 for a
    // byte at or above 0x80 that is a lead byte.
    alignas(64) std::uint8_t kindOf[128]{};
    alignas(64) std::uint8_t leadOf[128]{};
    // By kind * slotsPerByte + slot: the slot's byte of the kind's spelling, 0x80 for the
    // byte itself, 0 for a slot past the spelling.
    alignas(64) std::uint8_t slots[128]{};
    int slotsPerByte = 4;            // 4, 5 or 8: room for the longest spelling
    std::uint8_t unescapedKind = 0;  // the kind of the noted bytes; 0 when none
    bool hasLeadBytes = false;
    std::uint8_t crLfFirstKind = 0;
    std::uint8_t crLfSecondKind = 0;
    char crLfSecond[8]{};
    std::uint8_t crLfSecondLength = 0;  // 0 when CR LF is two characters
  };

  explicit Avx512Writer(const Tables& tables) noexcept : m_tables(tables) {}

  struct Result {
    std::size_t next;  // where the first character not yet written starts
    char* out;         // the end of what was written
    bool wroteUnescapedControl;
  };

  // Writes the escaped form of the first `blocks` blocks of `bytes`, which start a character,
  // at `out`, and of the character that goes on past them. Reads one byte past the blocks and
  // stores up to 64 bytes past what it writes, so the text must go on for a block more, and the
  // output's room with it. Stops early where what is left of `room` might not hold the next
  // four blocks' (or block's) longest spellings, which never need more than 2120 bytes; `room`
  // is SIZE_MAX when the storage is known to hold the whole escaped form.
  Result Write(const unsigned char* bytes, std::size_t blocks, char* out,
               std::size_t room) const noexcept;

 private:
  Tables m_tables;
};

}  // namespace quillet
