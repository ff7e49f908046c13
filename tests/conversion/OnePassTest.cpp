// MakeCppLiteral and EscapeForHtml, done in one pass, give the bytes of their steps done one
// after another with ReplaceAll: over generated texts, and special bytes at every offset of
// long plain runs, for every code page and both percent settings.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "CppLiteral.h"
#include "ReferenceSteps.h"
#include "TestTexts.h"

namespace quillet {
namespace {

struct OnePassCase {
  test::TestCodePage codePage;
  bool doublePercent;
};

void PrintTo(const OnePassCase& oneCase, std::ostream* os) {
  *os << oneCase.codePage.name << (oneCase.doublePercent ? ", percent doubled" : ", percent kept");
}

class OnePass : public ::testing::TestWithParam<OnePassCase> {
 protected:
  // Both conversions of `source`, and the HTML form of its literal, against the steps.
  static void ExpectTheBytesOfTheSteps(const std::string& source) {
    const LeadBytes& leadBytes = GetParam().codePage.leadBytes;
    const bool doublePercent = GetParam().doublePercent;
    // Held in storage of its exact size, so that the sanitizer catches a read past its end.
    const std::vector<char> exact(source.begin(), source.end());
    const std::string_view text(exact.data(), exact.size());
    const std::string stepByStep = test::StepByStepCppLiteral(source, doublePercent, leadBytes);
    const std::string literal = MakeCppLiteral(text, doublePercent, leadBytes);
    ASSERT_EQ(literal, stepByStep) << ::testing::PrintToString(source);
    ASSERT_EQ(EscapeForHtml(text, leadBytes), test::StepByStepEscapeForHtml(source, leadBytes))
        << ::testing::PrintToString(source);
    ASSERT_EQ(EscapeForHtml(literal, leadBytes),
              test::StepByStepEscapeForHtml(stepByStep, leadBytes))
        << ::testing::PrintToString(source);
  }
};

// Plain bytes, none of which any code page or step treats specially.
constexpr std::string_view kPlainRun = "The quick brown fox, 0123 + 45 = 6;";

TEST_P(OnePass, GivesTheBytesOfTheStepsDoneOneByOne) {
  test::TextGenerator generator(932);
  for (int round = 0; round < 4000; ++round) {
    ASSERT_NO_FATAL_FAILURE(ExpectTheBytesOfTheSteps(generator.Next(24)));
  }
}

// The plain runs are long enough to cross words of eight bytes, so special bytes and
// double-byte characters fall at every offset of a word, often several in one word.
TEST_P(OnePass, GivesTheBytesOfTheStepsBetweenLongPlainRuns) {
  test::TextGenerator generator(1252);
  for (int round = 0; round < 4000; ++round) {
    std::string source;
    for (std::size_t piece = generator.NextBelow(7); piece > 0; --piece) {
      source += kPlainRun.substr(0, generator.NextBelow(20));
      source += generator.Next(2);
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTheBytesOfTheSteps(source));
  }
}

TEST_P(OnePass, GivesTheBytesOfTheStepsForEachSpecialAtEveryOffset) {
  static constexpr std::string_view kSpecials[] = {"\\",       "\"",    "%",    "&",    "<",
                                                   ">",        "\r\n",  "\r",   "\n",   "\x95\x5C",
                                                   "\x81\x22", "\x84<", "\xA0", "\xFF", "\x95"};
  for (std::string_view special : kSpecials) {
    for (std::size_t before = 0; before <= 17; ++before) {
      for (std::size_t after = 0; after <= 17; ++after) {
        std::string source(kPlainRun.substr(0, before));
        source += special;
        source += kPlainRun.substr(kPlainRun.size() - after);
        ASSERT_NO_FATAL_FAILURE(ExpectTheBytesOfTheSteps(source));
      }
    }
  }
}

std::vector<OnePassCase> AllCases() {
  std::vector<OnePassCase> cases;
  for (const test::TestCodePage& codePage : test::AllTestCodePages()) {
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
