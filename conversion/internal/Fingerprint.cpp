// Fingerprint: eight bytes at a time, a multiply and a rotation each, in four lanes that take
// the words in turn, so that no word waits for the one before it and the fingerprint costs
// little beside the conversion it goes along with.
#include "internal/Fingerprint.h"

#include <bit>
#include <cstring>

namespace quillet {

namespace {

constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15;
// A whole word read from memory is then the word put together a byte at a time.
static_assert(std::endian::native == std::endian::little);

std::uint64_t Mixed(std::uint64_t hash, std::uint64_t word) noexcept {
  return std::rotl((hash ^ word) * kOdd, 29);
}

}  // namespace

void Fingerprint::Mix(std::uint64_t word) noexcept {
  std::uint64_t& lane = m_hash[(m_length / 8) % kLanes];
  lane = Mixed(lane, word);
  m_length += 8;
}

void Fingerprint::Add(const char* bytes, std::size_t size) noexcept {
  std::size_t i = 0;
  // Byte by byte up to a whole word, word by word up to the first lane, then four at a time.
  for (; i < size && m_length % 8 != 0; ++i, ++m_length) {
    m_partial |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * (m_length % 8));
    if (m_length % 8 == 7) {
      m_length -= 7;
      Mix(m_partial);
      m_length -= 1;  // the loop counts the last byte
      m_partial = 0;
    }
  }
  const auto wordAt = [bytes](std::size_t at) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    return word;
  };
  for (; i + 8 <= size && m_length % (8 * kLanes) != 0; i += 8) {
    Mix(wordAt(i));
  }
  for (; i + 8 * kLanes <= size; i += 8 * kLanes, m_length += 8 * kLanes) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      m_hash[lane] = Mixed(m_hash[lane], wordAt(i + 8 * lane));
    }
  }
  for (; i + 8 <= size; i += 8) {
    Mix(wordAt(i));
  }
  for (; i < size; ++i, ++m_length) {
    m_partial |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * (m_length % 8));
  }
}

std::uint64_t Fingerprint::Value() const noexcept {
  std::uint64_t hash = Mixed(m_partial, m_length);
  for (const std::uint64_t lane : m_hash) {
    hash = Mixed(hash, lane);
  }
  return hash;
}

}  // namespace quillet
