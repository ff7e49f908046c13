// LeadBytes: the built-in sets of the double-byte code pages and the range-pair form the
// system reports.
#include "quillet/LeadBytes.h"

#include <gtest/gtest.h>

#include <memory>

#include "TestTexts.h"

namespace quillet {
namespace {

TEST(LeadBytes, SingleByteCodePageHasNoLeadBytes) {
  const LeadBytes singleByte;
  EXPECT_FALSE(singleByte.HasLeadBytes());
  for (unsigned byte = 0; byte < 256; ++byte) {
    EXPECT_FALSE(singleByte.IsLeadByte(static_cast<unsigned char>(byte))) << byte;
  }
}

struct BuiltInRow {
  unsigned codePage;
  unsigned byte;
  bool isLead;
};

// The bytes on either side of each range's ends.
constexpr BuiltInRow kBuiltInRows[] = {
    {932, 0x80, false},  {932, 0x81, true},  {932, 0x9F, true},   {932, 0xA0, false},
    {932, 0xDF, false},  {932, 0xE0, true},  {932, 0xFC, true},   {932, 0xFD, false},
    {936, 0x80, false},  {936, 0x81, true},  {936, 0xFE, true},   {936, 0xFF, false},
    {949, 0x80, false},  {949, 0x81, true},  {949, 0xFE, true},   {949, 0xFF, false},
    {950, 0x80, false},  {950, 0x81, true},  {950, 0xFE, true},   {950, 0xFF, false},
    {1361, 0x83, false}, {1361, 0x84, true}, {1361, 0xD3, true},  {1361, 0xD4, false},
    {1361, 0xD7, false}, {1361, 0xD8, true}, {1361, 0xDE, true},  {1361, 0xDF, false},
    {1361, 0xE0, true},  {1361, 0xF9, true}, {1361, 0xFA, false}, {1361, 0xFF, false},
};

TEST(LeadBytes, BuiltInSetsHoldTheRangesOfTheirCodePage) {
  for (const BuiltInRow& row : kBuiltInRows) {
    const std::optional<LeadBytes> set = LeadBytes::ForDoubleByteCodePage(row.codePage);
    ASSERT_TRUE(set.has_value()) << row.codePage;
    EXPECT_EQ(set->IsLeadByte(static_cast<unsigned char>(row.byte)), row.isLead)
        << "code page " << row.codePage << ", byte 0x" << std::hex << row.byte;
  }
}

TEST(LeadBytes, BuiltInSetsNeverHoldAsciiBytes) {
  for (unsigned codePage : {932u, 936u, 949u, 950u, 1361u}) {
    const LeadBytes set = *LeadBytes::ForDoubleByteCodePage(codePage);
    EXPECT_TRUE(set.HasLeadBytes());
    for (unsigned byte = 0; byte < 0x80; ++byte) {
      EXPECT_FALSE(set.IsLeadByte(static_cast<unsigned char>(byte))) << codePage << " " << byte;
    }
  }
}

TEST(LeadBytes, OtherCodePagesHaveNoBuiltInSet) {
  for (unsigned codePage : {0u, 437u, 1252u, 1250u, 65001u, 54936u, 20932u}) {
    EXPECT_FALSE(LeadBytes::ForDoubleByteCodePage(codePage).has_value()) << codePage;
  }
}

TEST(LeadBytes, RangePairsEndAtTheZeroPair) {
  const unsigned char pairs[] = {0x81, 0x82, 0, 0, 0xA0, 0xA0};
  const LeadBytes set = LeadBytes::FromRangePairs(pairs);
  EXPECT_TRUE(set.IsLeadByte(0x81));
  EXPECT_TRUE(set.IsLeadByte(0x82));
  EXPECT_FALSE(set.IsLeadByte(0x83));
  EXPECT_FALSE(set.IsLeadByte(0xA0));
}

TEST(LeadBytes, OnlyTheZeroPairIsASingleByteCodePage) {
  const unsigned char pairs[LeadBytes::kMaxRangeBytes] = {};
  EXPECT_EQ(LeadBytes::FromRangePairs(pairs), LeadBytes());
}

TEST(LeadBytes, RangePairsAreReadNoFurtherThanTwelveBytes) {
  // Six ranges fill the array with no end pair; the sanitizer build would catch a read past it.
  auto pairs = std::make_unique<unsigned char[]>(LeadBytes::kMaxRangeBytes);
  for (int i = 0; i < LeadBytes::kMaxRangeBytes; i += 2) {
    pairs[i] = pairs[i + 1] = static_cast<unsigned char>(0x81 + i);
  }
  const LeadBytes set = LeadBytes::FromRangePairs(pairs.get());
  for (int i = 0; i < LeadBytes::kMaxRangeBytes; i += 2) {
    EXPECT_TRUE(set.IsLeadByte(static_cast<unsigned char>(0x81 + i))) << i;
    EXPECT_FALSE(set.IsLeadByte(static_cast<unsigned char>(0x82 + i))) << i;
  }
}

TEST(LeadBytes, RangesKeepAsciiSingleByte) {
  const unsigned char pairs[] = {0x20, 0x90, 0, 0};
  const LeadBytes set = LeadBytes::FromRangePairs(pairs);
  EXPECT_FALSE(set.IsLeadByte(0x20));
  EXPECT_FALSE(set.IsLeadByte('\\'));
  EXPECT_FALSE(set.IsLeadByte(0x7F));
  EXPECT_TRUE(set.IsLeadByte(0x80));
  EXPECT_TRUE(set.IsLeadByte(0x90));
  EXPECT_FALSE(set.IsLeadByte(0x91));
}

TEST(LeadBytes, RangeEndingAtTheLastByteValueIsWhole) {
  const unsigned char pairs[] = {0xF0, 0xFF, 0, 0};
  const LeadBytes set = LeadBytes::FromRangePairs(pairs);
  EXPECT_FALSE(set.IsLeadByte(0xEF));
  EXPECT_TRUE(set.IsLeadByte(0xF0));
  EXPECT_TRUE(set.IsLeadByte(0xFF));
}

}  // namespace
}  // namespace quillet
