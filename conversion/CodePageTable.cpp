// The code pages: the Windows and DOS ones that keep ASCII below 0x80, single-byte and
// double-byte. Every one is a Windows code page; glibc lacks 720 and the browser has the
// WHATWG encodings only.
#include "quillet/CodePageTable.h"

#include <algorithm>
#include <iterator>

namespace quillet {

namespace {

// Keeps the code pages in one constant table ordered by number, which the functions below give out
// whole or one row at a time by binary search. The inner braces hold lead bytes as pairs of first
// and last value, so 932 has 0x81 to 0x9F and 0xE0 to 0xFC; empty ones mean a single-byte page. A
// new row goes in at its place by number.
constexpr CodePageRow kRows[] = {
    {437, {}, "CP437", nullptr, nullptr},
    {720, {}, nullptr, nullptr, nullptr},
    {737, {}, "CP737", nullptr, nullptr},
    {775, {}, "CP775", nullptr, nullptr},
    {850, {}, "CP850", nullptr, nullptr},
    {852, {}, "CP852", nullptr, nullptr},
    {855, {}, "CP855", nullptr, nullptr},
    {857, {}, "CP857", nullptr, nullptr},
    {858, {}, "CP858", nullptr, nullptr},
    {860, {}, "CP860", nullptr, nullptr},
    {861, {}, "CP861", nullptr, nullptr},
    {862, {}, "CP862", nullptr, nullptr},
    {863, {}, "CP863", nullptr, nullptr},
    {864, {}, "CP864", nullptr, nullptr},
    {865, {}, "CP865", nullptr, nullptr},
    {866, {}, "CP866", "ibm866", "Cyrillic (DOS)"},
    {869, {}, "CP869", nullptr, nullptr},
    {874, {}, "CP874", "windows-874", "Thai"},
    {932, {0x81, 0x9F, 0xE0, 0xFC}, "CP932", "shift_jis", "Japanese (Shift-JIS)"},
    {936, {0x81, 0xFE}, "CP936", "gbk", "Simplified Chinese (GBK)"},
    {949, {0x81, 0xFE}, "CP949", "euc-kr", "Korean (Unified Hangul)"},
    {950, {0x81, 0xFE}, "CP950", "big5", "Traditional Chinese (Big5)"},
    {1250, {}, "CP1250", "windows-1250", "Central European"},
    {1251, {}, "CP1251", "windows-1251", "Cyrillic"},
    {1252, {}, "CP1252", "windows-1252", "Western European"},
    {1253, {}, "CP1253", "windows-1253", "Greek"},
    {1254, {}, "CP1254", "windows-1254", "Turkish"},
    {1255, {}, "CP1255", "windows-1255", "Hebrew"},
    {1256, {}, "CP1256", "windows-1256", "Arabic"},
    {1257, {}, "CP1257", "windows-1257", "Baltic"},
    {1258, {}, "CP1258", "windows-1258", "Vietnamese"},
    {1361, {0x84, 0xD3, 0xD8, 0xDE, 0xE0, 0xF9}, "CP1361", nullptr, "Korean (Johab)"},
};

// Takes a row and a bare number, in the order std::lower_bound passes them, so a search needs no
// row made up for it.
constexpr bool ComesBefore(const CodePageRow& row, unsigned number) { return row.number < number; }

// The binary search relies on this order, so a misplaced row stops the build.
static_assert(std::is_sorted(std::begin(kRows), std::end(kRows),
                             [](const CodePageRow& a, const CodePageRow& b) {
                               return ComesBefore(a, b.number);
                             }));

}  // namespace

// The span views the static table, so it stays valid and nothing is copied.
std::span<const CodePageRow> CodePageRows() noexcept { return kRows; }

const CodePageRow* FindCodePageRow(unsigned number) noexcept {
  const CodePageRow* row =
      std::lower_bound(std::begin(kRows), std::end(kRows), number, ComesBefore);
  // The search stops at the first row not below the number: 1000 lands on 1250, which the
  // comparison turns into null, and 2000 lands on the end, which must be ruled out before the row
  // is read.
  return row != std::end(kRows) && row->number == number ? row : nullptr;
}

}  // namespace quillet
