// Fingerprint: eight bytes at a time, a multiply and a rotation each, so that it costs little
// beside the conversion it goes along with.
#include "Fingerprint.h"

#include <bit>
#include <cstring>

namespace quillet {

namespace {

constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15;
// A whole word read from memory is then the word put together a byte at a time.
static_assert(std::endian::native == std::endian::little);

}  // namespace

void Fingerprint::Mix(std::uint64_t word) noexcept {
  m_hash = std::rotl((m_hash ^ word) * kOdd, 29);
}

void Fingerprint::Add(const char* bytes, std::size_t size) noexcept {
  std::size_t i = 0;
  for (; i < size && m_length % 8 != 0; ++i, ++m_length) {
    m_partial |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * (m_length % 8));
    if (m_length % 8 == 7) {
      Mix(m_partial);
      m_partial = 0;
    }
  }
  for (; i + 8 <= size; i += 8, m_length += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    Mix(word);
  }
  for (; i < size; ++i, ++m_length) {
    m_partial |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * (m_length % 8));
  }
}

std::uint64_t Fingerprint::Value() const noexcept {
  Fingerprint last = *this;
  last.Mix(m_partial);
  last.Mix(m_length);
  return last.m_hash;
}

}  // namespace quillet
