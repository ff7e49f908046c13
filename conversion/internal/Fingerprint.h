// Fingerprint: what a pass over a text read, its length and a hash of its bytes, so that a
// text read more than once can be told to be the same each time. Not proof against a text made
// to collide; against a file changed while it is read. Used by Convert.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillet {

class Fingerprint {
 public:
  // Takes the next bytes; how the text is cut into calls does not change the fingerprint.
  void Add(const char* bytes, std::size_t size) noexcept;
  // The fingerprint of everything added.
  [[nodiscard]] std::uint64_t Value() const noexcept;

 private:
  // Mixes the whole word that starts at m_length into its lane, and counts it.
  void Mix(std::uint64_t word) noexcept;

  static constexpr std::size_t kLanes = 4;
  std::uint64_t m_hash[kLanes] = {};
  std::uint64_t m_length = 0;
  std::uint64_t m_partial = 0;  // the bytes of a word not yet whole, the first lowest
};

}  // namespace quillet
