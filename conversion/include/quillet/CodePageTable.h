// CodePageTable: the code pages Quillet takes where no system says what they are, each with
// its lead bytes and the names glibc's iconv and the browser's TextDecoder know it by. The
// core's lead bytes, the options, quillet-cli without Windows and the page read it.
#pragma once

#include <array>
#include <span>

#include "quillet/LeadBytes.h"

namespace quillet {

struct CodePageRow {
  unsigned number;
  // Inclusive first,last pairs of lead bytes, ended by a 0,0 pair, as the system reports
  // them; all zero for a code page of one byte a character.
  std::array<unsigned char, LeadBytes::kMaxRangeBytes> leadByteRanges;
  const char* iconvName;     // glibc's name of it; null where glibc has none
  const char* browserLabel;  // the label of the browser's decoder; null where it has none
  const char* title;         // what the page's list shows; null: the page does not list it

  [[nodiscard]] bool IsDoubleByte() const noexcept { return leadByteRanges[0] != 0; }
  [[nodiscard]] bool BrowserHasIt() const noexcept { return browserLabel != nullptr; }
  [[nodiscard]] LeadBytes Leads() const noexcept {
    return LeadBytes::FromRangePairs(leadByteRanges.data());
  }
};

// In the order of their numbers.
[[nodiscard]] std::span<const CodePageRow> CodePageRows() noexcept;

// The row of code page `number`, or null when Quillet does not take it without a system.
[[nodiscard]] const CodePageRow* FindCodePageRow(unsigned number) noexcept;

}  // namespace quillet
