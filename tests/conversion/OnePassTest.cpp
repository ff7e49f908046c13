// MakeCppLiteral and EscapeForHtml, done in one pass, give the bytes of their steps done one
// after another with ReplaceAll: over generated texts, and special bytes at every offset of
// long plain runs, for every code page and both percent settings.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ReferenceSteps.h"
#include "TestTexts.h"
#include "quillet/CppLiteral.h"

namespace quillet {
namespace {

// Both conversions of `source`, and the HTML form of its literal, against the steps, in every
// code page and with both percent settings.
void ExpectTheBytesOfTheSteps(const std::string& source) {
  static const std::vector<test::TestCodePage> kCodePages = test::AllTestCodePages();
  // Held in storage of its exact size, so that the sanitizer catches a read past its end.
  const std::vector<char> exact(source.begin(), source.end());
  const std::string_view text(exact.data(), exact.size());
  for (const test::TestCodePage& codePage : kCodePages) {
    const LeadBytes& leadBytes = codePage.leadBytes;
    ASSERT_EQ(EscapeForHtml(text, leadBytes), test::StepByStepEscapeForHtml(source, leadBytes))
        << codePage.name << " " << ::testing::PrintToString(source);
    for (const bool doublePercent : {false, true}) {
      const std::string stepByStep = test::StepByStepCppLiteral(source, doublePercent, leadBytes);
      const std::string literal = MakeCppLiteral(text, doublePercent, leadBytes);
      ASSERT_EQ(literal, stepByStep)
          << codePage.name << (doublePercent ? ", percent doubled " : " ")
          << ::testing::PrintToString(source);
      ASSERT_EQ(EscapeForHtml(literal, leadBytes),
                test::StepByStepEscapeForHtml(stepByStep, leadBytes))
          << codePage.name << (doublePercent ? ", percent doubled " : " ")
          << ::testing::PrintToString(source);
    }
  }
}

// Plain bytes, none of which any code page or step treats specially.
constexpr std::string_view kPlainRun = "The quick brown fox, 0123 + 45 = 6;";

TEST(MakeCppLiteral, GivesTheBytesOfTheStepsDoneOneByOne) {
  test::TextGenerator generator(932);
  for (int round = 0; round < 4000; ++round) {
    ASSERT_NO_FATAL_FAILURE(ExpectTheBytesOfTheSteps(generator.Next(24)));
  }
}

// The plain runs are long enough to cross words of eight bytes, so special bytes and
// double-byte characters fall at every offset of a word, often several in one word.
TEST(MakeCppLiteral, GivesTheBytesOfTheStepsBetweenLongPlainRuns) {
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

TEST(MakeCppLiteral, GivesTheBytesOfTheStepsForEachSpecialAtEveryOffset) {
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

}  // namespace
}  // namespace quillet
