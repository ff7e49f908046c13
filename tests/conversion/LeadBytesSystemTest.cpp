// LeadBytes against the system (Windows only): the built-in sets are those that GetCPInfo
// reports, and its LeadByte array is taken in one call.
#include <windows.h>

#include <gtest/gtest.h>

#include "LeadBytes.h"
#include "TestTexts.h"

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

TEST(LeadBytes, SingleByteCodePageReportsNoLeadBytes) {
  CPINFO info{};
  ASSERT_TRUE(GetCPInfo(1252, &info));
  EXPECT_EQ(LeadBytes::FromRangePairs(info.LeadByte), LeadBytes());
}

}  // namespace
}  // namespace quillet
