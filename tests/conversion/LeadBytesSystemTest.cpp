// LeadBytes against the system (Windows only): the built-in sets and the code page table are
// what GetCPInfo reports, and its LeadByte array is taken in one call.
#include <windows.h>

#include <gtest/gtest.h>

#include "TestTexts.h"
#include "quillet/CodePageTable.h"
#include "quillet/LeadBytes.h"

namespace quillet {
namespace {

TEST(LeadBytes, BuiltInSetsAreThoseTheSystemReports) {
  for (unsigned codePage : {932u, 936u, 949u, 950u, 1361u}) {
    CPINFO info{};
    ASSERT_TRUE(GetCPInfo(codePage, &info)) << "code page " << codePage << " is not installed";
    EXPECT_EQ(info.MaxCharSize, 2u) << codePage;
    EXPECT_EQ(LeadBytes::FromRangePairs(info.LeadByte), LeadBytes::ForDoubleByteCodePage(codePage))
        << codePage;
  }
}

// Every code page of the table that the system has is of one byte a character or two as the
// table has it, with the lead bytes it lists.
TEST(LeadBytes, TheCodePageTableIsWhatTheSystemReports) {
  for (const CodePageRow& row : CodePageRows()) {
    CPINFO info{};
    if (GetCPInfo(row.number, &info) == 0) {
      continue;  // Wine lacks a few DOS code pages (858) that Windows has
    }
    EXPECT_EQ(info.MaxCharSize, row.IsDoubleByte() ? 2u : 1u) << row.number;
    EXPECT_EQ(LeadBytes::FromRangePairs(info.LeadByte), row.Leads()) << row.number;
  }
}

TEST(LeadBytes, SingleByteCodePageReportsNoLeadBytes) {
  CPINFO info{};
  ASSERT_TRUE(GetCPInfo(1252, &info));
  EXPECT_EQ(LeadBytes::FromRangePairs(info.LeadByte), LeadBytes());
}

}  // namespace
}  // namespace quillet
