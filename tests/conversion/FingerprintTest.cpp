// The fingerprint of a text read more than once: the same however the reads cut it, another
// for a text with one byte changed or one byte more.
#include <gtest/gtest.h>

#include <string>

#include "internal/Fingerprint.h"

namespace quillet {
namespace {

std::uint64_t FingerprintOf(const std::string& text, std::size_t firstCut, std::size_t secondCut) {
  Fingerprint fingerprint;
  fingerprint.Add(text.data(), firstCut);
  fingerprint.Add(text.data() + firstCut, secondCut - firstCut);
  fingerprint.Add(text.data() + secondCut, text.size() - secondCut);
  return fingerprint.Value();
}

TEST(Fingerprint, IsTheSameWhereverTheReadsCutTheText) {
  std::string text;
  for (int k = 0; k < 150; ++k) {
    text += static_cast<char>('a' + k * 7 % 26);
  }
  const std::uint64_t whole = FingerprintOf(text, text.size(), text.size());
  for (std::size_t first = 0; first <= text.size(); first += 3) {
    for (std::size_t second = first; second <= text.size(); second += 5) {
      ASSERT_EQ(FingerprintOf(text, first, second), whole) << first << " " << second;
    }
  }
}

TEST(Fingerprint, DiffersForAChangedOrAnAddedByte) {
  std::string text(100, 'x');
  const std::uint64_t original = FingerprintOf(text, 0, 0);
  for (const std::size_t at : {0u, 7u, 8u, 31u, 32u, 63u, 99u}) {
    std::string changed = text;
    changed[at] = 'y';
    EXPECT_NE(FingerprintOf(changed, 0, 0), original) << at;
  }
  EXPECT_NE(FingerprintOf(text + 'x', 0, 0), original);
  EXPECT_NE(FingerprintOf(text + '\0', 0, 0), original);
}

}  // namespace
}  // namespace quillet
