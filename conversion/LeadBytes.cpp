// The lead-byte sets of code pages, built from range pairs.
#include "LeadBytes.h"

namespace quillet {

LeadBytes LeadBytes::FromRangePairs(const unsigned char* pairs) noexcept {
  LeadBytes leadBytes;
  for (int i = 0; i + 1 < kMaxRangeBytes; i += 2) {
    const unsigned first = pairs[i];
    const unsigned last = pairs[i + 1];
    if (first == 0 && last == 0) {
      break;
    }
    for (unsigned byte = first < 0x80 ? 0x80 : first; byte <= last; ++byte) {
      leadBytes.m_isLead[byte] = true;
      leadBytes.m_hasLeadBytes = true;
    }
  }
  return leadBytes;
}

std::optional<LeadBytes> LeadBytes::ForDoubleByteCodePage(unsigned codePage) noexcept {
  // The ranges that the system reports for each code page.
  static constexpr unsigned char kJapanese[] = {0x81, 0x9F, 0xE0, 0xFC, 0, 0};  // 932
  static constexpr unsigned char kSimplifiedChinese[] = {0x81, 0xFE, 0, 0};     // 936
  static constexpr unsigned char kKorean[] = {0x81, 0xFE, 0, 0};                // 949
  static constexpr unsigned char kTraditionalChinese[] = {0x81, 0xFE, 0, 0};    // 950
  static constexpr unsigned char kKoreanJohab[] = {0x84, 0xD3, 0xD8, 0xDE,
                                                   0xE0, 0xF9, 0,    0};  // 1361
  switch (codePage) {
    case 932:
      return FromRangePairs(kJapanese);
    case 936:
      return FromRangePairs(kSimplifiedChinese);
    case 949:
      return FromRangePairs(kKorean);
    case 950:
      return FromRangePairs(kTraditionalChinese);
    case 1361:
      return FromRangePairs(kKoreanJohab);
    default:
      return std::nullopt;
  }
}

}  // namespace quillet
