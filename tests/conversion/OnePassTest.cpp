// MakeCppLiteral and EscapeForHtml, done in one pass, give the bytes of their steps done one
// after another with ReplaceAll: over generated texts, for every code page and both percent
// settings.
#include <gtest/gtest.h>

#include "CppLiteral.h"
#include "ReferenceSteps.h"
#include "TestTexts.h"

namespace quillet {
namespace {

struct OnePassCase {
  testing::TestCodePage codePage;
  bool doublePercent;
};

void PrintTo(const OnePassCase& oneCase, std::ostream* os) {
  *os << oneCase.codePage.name << (oneCase.doublePercent ? ", percent doubled" : ", percent kept");
}

class OnePass : public ::testing::TestWithParam<OnePassCase> {};

TEST_P(OnePass, GivesTheBytesOfTheStepsDoneOneByOne) {
  const LeadBytes& leadBytes = GetParam().codePage.leadBytes;
  const bool doublePercent = GetParam().doublePercent;
  testing::TextGenerator generator(932);
  for (int round = 0; round < 4000; ++round) {
    const std::string source = generator.Next(24);
    const std::string stepByStep =
        testing::StepByStepCppLiteral(source, doublePercent, leadBytes);
    const std::string literal = MakeCppLiteral(source, doublePercent, leadBytes);
    ASSERT_EQ(literal, stepByStep) << ::testing::PrintToString(source);
    ASSERT_EQ(EscapeForHtml(source, leadBytes), testing::StepByStepEscapeForHtml(source, leadBytes))
        << ::testing::PrintToString(source);
    ASSERT_EQ(EscapeForHtml(literal, leadBytes),
              testing::StepByStepEscapeForHtml(stepByStep, leadBytes))
        << ::testing::PrintToString(source);
  }
}

std::vector<OnePassCase> AllCases() {
  std::vector<OnePassCase> cases;
  for (const testing::TestCodePage& codePage : testing::AllTestCodePages()) {
    cases.push_back({codePage, false});
    cases.push_back({codePage, true});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(CodePagesAndPercent, OnePass, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<OnePassCase>& info) {
                           return info.param.codePage.name +
                                  (info.param.doublePercent ? "_PercentDoubled" : "_PercentKept");
                         });

}  // namespace
}  // namespace quillet
