// RawDelimiterSearch: the delimiter of a raw string literal that the text cannot close early,
// found in passes over the text in bounded memory. Used by MakeRawLiteral and by Convert,
// which reads its text again for each pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

// The names a delimiter can take, in the order they are tried: the empty one, then by length,
// and names of one length as base-62 numbers of that many digits over kRawDelimiterDigits
// ("a", "b", ..., "9", then "aa", "ab", ...). A name is free when ")name\"" occurs nowhere in
// the text; such a closer holds only letters, digits, ')' and '"', so it is looked for in the
// text's bytes as they are.
//
// The names of up to kExactLength characters are judged exactly in the first pass, and the
// first free one among them is taken. Past them, the first pass counts the text's closers of
// each length; the shortest length with more names than closers has a free name among its
// first (count + 1), which further passes narrow down, each sorting the closers in the range
// left into at most kSlots slots, until one slot is one name.
inline constexpr std::string_view kRawDelimiterDigits =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
inline constexpr std::size_t kMaxRawDelimiter = 16;  // the language's limit

class RawDelimiterSearch {
 public:
  static constexpr std::size_t kExactLength = 3;
  static constexpr std::size_t kSlots = 64 * 1024;

  RawDelimiterSearch();

  // Takes the next piece of the text in the pass under way.
  void Scan(std::string_view piece);

  // Ends the pass: true when the delimiter is known; false when the whole text must be given
  // again, from its start, for another pass. A text that is not the same in every pass (a file
  // that changed while it was read) starts the search over.
  bool FinishPass();

  // The delimiter, once a pass has ended with it known.
  [[nodiscard]] const std::string& Delimiter() const noexcept { return m_delimiter; }

 private:
  void Closer(const unsigned char* name, std::size_t length);
  void LookBack(const unsigned char* end, std::size_t available);
  // Takes [low, high) as the names left, known to hold a free one: true when that is one name.
  bool Narrow(std::uint64_t low, std::uint64_t high);

  // The first pass: one bit per name of up to kExactLength characters, set when taken, and
  // the closers of every longer length counted.
  std::vector<std::uint64_t> m_taken;
  std::uint64_t m_counts[kMaxRawDelimiter + 1] = {};
  bool m_firstPass = true;
  // A later pass: the closers of m_length whose names' numbers fall in [m_low, m_high),
  // counted by slots of m_slotWidth names.
  std::size_t m_length = 0;
  std::uint64_t m_low = 0;
  std::uint64_t m_high = 0;
  std::uint64_t m_slotWidth = 0;
  std::vector<std::uint64_t> m_slotCounts;
  // The last bytes of the text before the piece, for a closer that a cut runs through.
  unsigned char m_tail[kMaxRawDelimiter + 1] = {};
  std::size_t m_tailSize = 0;
  std::string m_delimiter;
};

// The delimiter for a whole text, found in as many passes over it as it takes.
[[nodiscard]] std::string FindRawDelimiter(std::string_view text);

}  // namespace quillet
