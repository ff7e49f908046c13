// HeldCharacter: the first bytes of a character that the end of a piece of text cut, held by a
// reader of the text until the next piece comes. Used by the literal streams, the UTF-8 check
// and an array's elements, whatever they read the characters as.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace quillet {

// `convert(text, textEnds)` converts what `text` settles and returns how many of its bytes
// that is: all but a character that the next byte can still change (a lead byte, a CR, the
// first bytes of a UTF-8 character), which is at most kMaxHeld bytes.
class HeldCharacter {
 public:
  static constexpr std::size_t kMaxHeld = 3;  // of a UTF-8 character of four bytes

  template <class Converter>
  void Convert(std::string_view piece, Converter&& convert) {
    if (piece.empty()) {
      return;
    }
    if (m_size != 0) {
      // The held character is whole with at most kMaxHeld more bytes, and is then settled; so
      // are the bytes taken after it, unless the last of them starts a character that waits.
      char joined[2 * kMaxHeld];
      const std::size_t taken = std::min(piece.size(), kMaxHeld);
      std::memcpy(joined, m_bytes, m_size);
      std::memcpy(joined + m_size, piece.data(), taken);
      const std::size_t settled = convert(std::string_view(joined, m_size + taken), false);
      if (settled < m_size) {
        // Still not whole: the piece was too short, and is held with it.
        std::memmove(m_bytes, joined + settled, m_size + taken - settled);
        m_size += taken - settled;
        return;
      }
      piece.remove_prefix(settled - m_size);
      m_size = 0;
    }
    const std::size_t settled = convert(piece, false);
    m_size = piece.size() - settled;
    std::memcpy(m_bytes, piece.data() + settled, m_size);
  }

  // Converts what is held as the end of the text.
  template <class Converter>
  void Finish(Converter&& convert) {
    if (m_size != 0) {
      convert(std::string_view(m_bytes, m_size), true);
      m_size = 0;
    }
  }

  // How many bytes are held: they come before the next piece.
  [[nodiscard]] std::size_t Size() const noexcept { return m_size; }

 private:
  char m_bytes[kMaxHeld] = {};
  std::size_t m_size = 0;
};

}  // namespace quillet
