// The code page table against glibc's iconv: the lead bytes are those it takes to start a
// character of two bytes, and every name the table gives iconv opens.
#include <iconv.h>

#include <cerrno>

#include <gtest/gtest.h>

#include "quillet/CodePageTable.h"

namespace quillet {
namespace {

// What iconv makes of `byte` alone at the end of the text.
enum class Alone { kCharacter, kUnfinished, kRefused };

Alone IconvTakes(iconv_t converter, unsigned char byte) {
  char in[1] = {static_cast<char>(byte)};
  char out[16];
  char* from = in;
  std::size_t left = sizeof in;
  char* to = out;
  std::size_t room = sizeof out;
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  if (iconv(converter, &from, &left, &to, &room) != static_cast<std::size_t>(-1)) {
    return Alone::kCharacter;
  }
  return errno == EINVAL ? Alone::kUnfinished : Alone::kRefused;
}

// glibc has no characters for some lead bytes (950's user-defined rows), so it may refuse
// one alone; but it never takes a lead byte for a character of its own, nor waits for a
// trail after any other byte.
TEST(CodePageTable, LeadBytesAgreeWithIconv) {
  for (const CodePageRow& row : CodePageRows()) {
    if (row.iconvName == nullptr) {
      continue;
    }
    const iconv_t converter = iconv_open("UTF-8", row.iconvName);
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << row.iconvName;
    const LeadBytes leadBytes = row.Leads();
    for (unsigned byte = 0; byte < 0x100; ++byte) {
      const Alone alone = IconvTakes(converter, static_cast<unsigned char>(byte));
      if (leadBytes.IsLeadByte(static_cast<unsigned char>(byte))) {
        EXPECT_NE(alone, Alone::kCharacter) << row.iconvName << ", byte 0x" << std::hex << byte;
      } else {
        EXPECT_NE(alone, Alone::kUnfinished) << row.iconvName << ", byte 0x" << std::hex << byte;
      }
    }
    iconv_close(converter);
  }
}

TEST(CodePageTable, RowsAreFoundByNumber) {
  for (const CodePageRow& row : CodePageRows()) {
    EXPECT_EQ(FindCodePageRow(row.number), &row) << row.number;
  }
  for (unsigned number : {0u, 1u, 436u, 1000u, 1360u, 1362u, 65001u}) {
    EXPECT_EQ(FindCodePageRow(number), nullptr) << number;
  }
}

}  // namespace
}  // namespace quillet
