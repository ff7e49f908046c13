// ReplaceAll: a counting pass, one allocation of the exact size, a building pass.
#include "ReplaceAll.h"

#include <new>

#include "quillet/FindOnBoundary.h"

namespace quillet {

namespace {

std::size_t ReplacedSize(std::size_t textSize, std::size_t count, std::size_t patternSize,
                         std::size_t replacementSize, std::size_t maxSize) {
  if (replacementSize <= patternSize) {
    // Matches do not overlap, so count * patternSize is at most textSize and this cannot wrap
    // below zero: "xyzxyz" with "xyz" replaced by "q" gives 6 - 2 * (3 - 1) = 2.
    return textSize - count * (patternSize - replacementSize);
  }
  const std::size_t growth = replacementSize - patternSize;
  // Divides instead of multiplying, because count * growth could itself wrap around before it was
  // compared.
  if (count > (maxSize - textSize) / growth) {
    throw std::bad_alloc();  // a text this long cannot be held
  }
  return textSize + count * growth;
}

}  // namespace

std::size_t ReplaceAll(std::string& text, std::string_view pattern, std::string_view replacement,
                       const LeadBytes& leadBytes) {
  if (pattern.empty()) {
    return 0;
  }
  std::size_t count = 0;
  for (std::size_t at = FindOnBoundary(text, pattern, 0, leadBytes); at != std::string_view::npos;
       at = FindOnBoundary(text, pattern, at + pattern.size(), leadBytes)) {
    ++count;
  }
  if (count == 0) {
    return 0;
  }

  std::string replaced;
  replaced.reserve(
      ReplacedSize(text.size(), count, pattern.size(), replacement.size(), replaced.max_size()));
  std::size_t copiedTo = 0;
  // Repeats the counting search over the still unchanged text, so it meets the same matches and
  // the appends fit the reserved size.
  for (std::size_t at = FindOnBoundary(text, pattern, 0, leadBytes); at != std::string_view::npos;
       at = FindOnBoundary(text, pattern, at + pattern.size(), leadBytes)) {
    replaced.append(text, copiedTo, at - copiedTo);
    replaced.append(replacement);
    copiedTo = at + pattern.size();
  }
  // What follows the last match; empty when that match ends the text.
  replaced.append(text, copiedTo);
  text.swap(replaced);
  return count;
}

}  // namespace quillet
