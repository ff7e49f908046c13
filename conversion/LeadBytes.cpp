// The lead-byte sets of code pages, built from range pairs.
#include "quillet/LeadBytes.h"

#include "quillet/CodePageTable.h"

namespace quillet {

// A pair 0x81, 0x9F marks those two bytes and all between; a double zero ends the list early. The
// counter is wider than a byte, so a range ending at 0xFF stops instead of wrapping.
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

// An unlisted code page and a single-byte one both give nullopt.
std::optional<LeadBytes> LeadBytes::ForDoubleByteCodePage(unsigned codePage) noexcept {
  const CodePageRow* row = FindCodePageRow(codePage);
  if (row == nullptr || !row->IsDoubleByte()) {
    return std::nullopt;
  }
  return row->Leads();
}

}  // namespace quillet
