// RawDelimiterSearch: each double quote of the text is looked back from for the name between
// it and a ')' before; the names are marked, counted, or sorted into slots by the pass. The
// quotes are found by a vector finder where one runs: source text has one every few dozen
// bytes, too many for a call to memchr each.
#include "internal/RawDelimiter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>

#include "quillet/VectorPaths.h"
#include "vector/ByteScan.h"

namespace quillet {

namespace {

constexpr std::uint8_t kNoDigit = 0xFF;
constexpr std::uint64_t kBase = kRawDelimiterDigits.size();

// Each byte's value as a digit of a name, or kNoDigit.
constexpr std::array<std::uint8_t, 256> kDigitValues = [] {
  std::array<std::uint8_t, 256> values{};
  values.fill(kNoDigit);
  for (std::size_t digit = 0; digit < kRawDelimiterDigits.size(); ++digit) {
    values[static_cast<unsigned char>(kRawDelimiterDigits[digit])] =
        static_cast<std::uint8_t>(digit);
  }
  return values;
}();

// How many names of each length up to kExactLength there are, and where each length's bits
// start.
constexpr std::array<std::uint64_t, RawDelimiterSearch::kExactLength + 2> kExactOffsets = [] {
  std::array<std::uint64_t, RawDelimiterSearch::kExactLength + 2> offsets{};
  std::uint64_t names = 1;
  for (std::size_t length = 0; length <= RawDelimiterSearch::kExactLength; ++length) {
    offsets[length + 1] = offsets[length] + names;
    names *= kBase;
  }
  return offsets;
}();

// The number of names of `length` characters, or the largest count when more.
std::uint64_t NamesOf(std::size_t length) {
  std::uint64_t names = 1;
  for (std::size_t i = 0; i < length; ++i) {
    if (names > std::numeric_limits<std::uint64_t>::max() / kBase) {
      return std::numeric_limits<std::uint64_t>::max();
    }
    names *= kBase;
  }
  return names;
}

// The name's number, or `limit` when it is `limit` or more.
std::uint64_t NumberBelow(const unsigned char* name, std::size_t length, std::uint64_t limit) {
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t number = 0;
  for (std::size_t i = 0; i < length && number < limit; ++i) {
    const std::uint8_t digit = kDigitValues[name[i]];
    if (number > (kLargest - digit) / kBase) {
      return limit;
    }
    number = number * kBase + digit;
  }
  return std::min(number, limit);
}

std::string NameOf(std::size_t length, std::uint64_t number) {
  std::string name(length, kRawDelimiterDigits[0]);
  for (std::size_t i = length; i-- > 0 && number != 0; number /= kBase) {
    name[i] = kRawDelimiterDigits[number % kBase];
  }
  return name;
}

// The finder of double quotes on the path Escapers take now; none on the byte loop.
const ByteScan* QuoteFinder() {
  thread_local std::optional<ByteScan> finder;
  const VectorPath path = ActiveVectorPath();
  if (path == VectorPath::kScalar) {
    return nullptr;
  }
  if (!finder || finder->Path() != path) {
    FinderRules quotes;
    quotes.stepped['"'] = true;
    finder.emplace(quotes, LeadBytes(), path);
  }
  return &*finder;
}

// Calls `found(at)` for each double quote of the `n` bytes, in order.
template <class Found>
void ForEachQuote(const unsigned char* bytes, std::size_t n, Found found) {
  constexpr std::size_t kBlock = ByteScan::kBlockSize;
  constexpr std::size_t kBlocksAtATime = 64;
  std::size_t from = 0;
  if (const ByteScan* finder = QuoteFinder(); finder != nullptr) {
    std::uint64_t masks[kBlocksAtATime];
    ByteScan::Carry carry;
    // The finder reads a byte past its blocks.
    const std::size_t blocks = n > kBlock ? (n - 1) / kBlock : 0;
    for (std::size_t first = 0; first < blocks; first += kBlocksAtATime) {
      const std::size_t count = std::min(kBlocksAtATime, blocks - first);
      finder->MarkBlocks(bytes + first * kBlock, count, masks, carry);
      for (std::size_t k = 0; k < count; ++k) {
        for (std::uint64_t mask = masks[k]; mask != 0; mask &= mask - 1) {
          const std::size_t at =
              (first + k) * kBlock + static_cast<std::size_t>(__builtin_ctzll(mask));
          if (bytes[at] == '"') {
            found(at);
          }
        }
      }
    }
    from = blocks * kBlock;
  }
  for (const void* quote = std::memchr(bytes + from, '"', n - from); quote != nullptr;) {
    const auto at = static_cast<std::size_t>(static_cast<const unsigned char*>(quote) - bytes);
    found(at);
    quote = std::memchr(bytes + at + 1, '"', n - at - 1);
  }
}

}  // namespace

RawDelimiterSearch::RawDelimiterSearch() : m_taken((kExactOffsets.back() + 63) / 64) {}

void RawDelimiterSearch::Closer(const unsigned char* name, std::size_t length) {
  if (m_firstPass) {
    if (length <= kExactLength) {
      const std::uint64_t bit =
          kExactOffsets[length] +
          NumberBelow(name, length, std::numeric_limits<std::uint64_t>::max());
      m_taken[bit / 64] |= std::uint64_t{1} << (bit % 64);
    } else {
      ++m_counts[length];
    }
    return;
  }
  if (length != m_length) {
    return;
  }
  const std::uint64_t number = NumberBelow(name, length, m_high);
  if (number >= m_low && number < m_high) {
    ++m_slotCounts[(number - m_low) / m_slotWidth];
  }
}

// `end` is a double quote, with `available` bytes of the text known before it: all of them,
// or at least a ')' and the longest name.
void RawDelimiterSearch::LookBack(const unsigned char* end, std::size_t available) {
  std::size_t length = 0;
  while (length < available && length <= kMaxRawDelimiter &&
         kDigitValues[end[-1 - static_cast<std::ptrdiff_t>(length)]] != kNoDigit) {
    ++length;
  }
  if (length <= kMaxRawDelimiter && length < available &&
      end[-1 - static_cast<std::ptrdiff_t>(length)] == ')') {
    Closer(end - length, length);
  }
}

void RawDelimiterSearch::Scan(std::string_view piece) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
  const std::size_t n = piece.size();
  constexpr std::size_t kWindow = kMaxRawDelimiter + 1;
  ForEachQuote(bytes, n, [&](std::size_t at) {
    if (at >= kWindow) {
      LookBack(bytes + at, kWindow);
    } else {
      // The closer may begin before the piece.
      unsigned char joined[2 * kWindow];
      std::memcpy(joined, m_tail, m_tailSize);
      std::memcpy(joined + m_tailSize, bytes, at);
      LookBack(joined + m_tailSize + at, m_tailSize + at);
    }
  });
  if (n >= kWindow) {
    std::memcpy(m_tail, bytes + n - kWindow, kWindow);
    m_tailSize = kWindow;
  } else {
    const std::size_t kept = std::min(m_tailSize, kWindow - n);
    std::memmove(m_tail, m_tail + m_tailSize - kept, kept);
    std::memcpy(m_tail + kept, bytes, n);
    m_tailSize = kept + n;
  }
}

bool RawDelimiterSearch::FinishPass() {
  m_tailSize = 0;
  if (m_firstPass) {
    m_firstPass = false;
    for (std::size_t length = 0; length <= kExactLength; ++length) {
      for (std::uint64_t bit = kExactOffsets[length]; bit < kExactOffsets[length + 1]; ++bit) {
        if ((m_taken[bit / 64] >> (bit % 64) & 1) == 0) {
          m_delimiter = NameOf(length, bit - kExactOffsets[length]);
          return true;
        }
      }
    }
    m_taken = {};
    // Every text has fewer closers of the longest length than there are names of it.
    m_length = kExactLength + 1;
    while (m_counts[m_length] >= NamesOf(m_length)) {
      ++m_length;
    }
    return Narrow(0, m_counts[m_length] + 1);
  }
  // The closers in the range are fewer than its names, so some slot has fewer than its own.
  for (std::size_t slot = 0; slot < m_slotCounts.size(); ++slot) {
    const std::uint64_t low = m_low + slot * m_slotWidth;
    const std::uint64_t high = std::min(low + m_slotWidth, m_high);
    if (m_slotCounts[slot] < high - low) {
      return Narrow(low, m_slotCounts[slot] == 0 ? low + 1 : high);
    }
  }
  // Only a text that changed since the first pass holds more: it is searched again.
  *this = RawDelimiterSearch();
  return false;
}

bool RawDelimiterSearch::Narrow(std::uint64_t low, std::uint64_t high) {
  m_low = low;
  m_high = high;
  m_slotCounts.clear();
  if (high - low == 1) {
    m_delimiter = NameOf(m_length, low);
    return true;
  }
  m_slotWidth = (high - low + kSlots - 1) / kSlots;
  m_slotCounts.assign((high - low + m_slotWidth - 1) / m_slotWidth, 0);
  return false;
}

std::string FindRawDelimiter(std::string_view text) {
  RawDelimiterSearch search;
  do {
    search.Scan(text);
  } while (!search.FinishPass());
  return search.Delimiter();
}

}  // namespace quillet
