// ByteScan: every vector path counts the growth and marks the bytes that a character-by-character
// walk of the same text finds, for the Escaper's rules and for rules that stretch the tables,
// in every code page, with lead-byte runs across block edges.
#include "vector/ByteScan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestTexts.h"
#include "TestVectorPaths.h"

namespace quillet::test {
namespace {

using Scan = quillet::ByteScan;

constexpr std::size_t kBlock = Scan::kBlockSize;

FinderRules RulesOf(std::initializer_list<std::pair<unsigned char, int>> growths,
                    std::optional<FinderRules::Pair> pair, std::string_view stepped = {}) {
  FinderRules rules;
  for (const auto& [byte, growth] : growths) {
    rules.growth[byte] = static_cast<std::uint8_t>(growth);
  }
  for (char byte : stepped) {
    rules.stepped[static_cast<unsigned char>(byte)] = true;
  }
  rules.pair = pair;
  return rules;
}

// Every byte of `bytes` growing by `growth`.
FinderRules RulesOfOneGrowth(std::string_view bytes, int growth) {
  FinderRules rules;
  for (char byte : bytes) {
    rules.growth[static_cast<unsigned char>(byte)] = static_cast<std::uint8_t>(growth);
  }
  return rules;
}

// The control bytes but tab, as the C++ steps look at them when they copy them raw.
std::string RawControls() {
  std::string controls = "\x7F";
  for (char byte = 0; byte < 0x20; ++byte) {
    if (byte != '\t') {
      controls += byte;
    }
  }
  return controls;
}

FinderRules HighBytesGrow() {
  FinderRules rules = RulesOf({{'"', 1}}, std::nullopt, "?");
  for (unsigned byte = 0x80; byte < 256; ++byte) {
    rules.growth[byte] = 3;
  }
  return rules;
}

struct NamedRules {
  const char* name;
  FinderRules rules;
};

// The C++ steps with percent doubling and the HTML steps, looking at unescaped control bytes too;
// the HTML steps alone; a pair whose bytes grow on their own too, by less than the pair does
// as a whole; every byte from 0x80 up growing, a range of bytes in a count; and growths in as
// many columns of sixteen bytes as a look-up tells apart, and in one more.
std::vector<NamedRules> AllRules() {
  const std::initializer_list<std::pair<unsigned char, int>> kEightClasses = {
      {'!', 1}, {'"', 2}, {'3', 1}, {'4', 2}, {'E', 1}, {'F', 2}, {'g', 1}, {'h', 2}};
  FinderRules nineClasses = RulesOf(kEightClasses, std::nullopt);
  nineClasses.growth['Y'] = 1;
  return {
      {"EightClasses", RulesOf(kEightClasses, std::nullopt)},
      {"NineClasses", nineClasses},
      {"CppPercentHtml", RulesOf({{'\\', 1}, {'"', 1}, {'%', 1}, {'&', 4}, {'<', 3}, {'>', 3}},
                                 {{'\r', '\n', 6}}, RawControls())},
      {"HtmlOnly", RulesOf({{'&', 4}, {'<', 3}, {'>', 3}}, std::nullopt)},
      {"PairOfGrowingBytes", RulesOf({{'\r', 3}, {'\n', 3}, {'\\', 1}}, {{'\r', '\n', -2}})},
      {"HighBytesGrow", HighBytesGrow()},
  };
}

// What a walk one character at a time finds in the characters that start before `end`.
struct Walk {
  std::uint64_t growth = 0;
  std::size_t resume = 0;
  bool endsInsideLeadByte = false;  // the last character is a lead byte and the byte at `end`
  std::vector<std::uint64_t> masks;
  std::vector<std::uint64_t> trails;
};

Walk WalkCharacters(const std::string& text, std::size_t end, const FinderRules& rules,
                    const LeadBytes& leadBytes) {
  Walk walk;
  walk.masks.assign((end + kBlock - 1) / kBlock, 0);
  walk.trails = walk.masks;
  const auto byteAt = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t i = 0;
  while (i < end) {
    const unsigned char byte = byteAt(i);
    if (leadBytes.IsLeadByte(byte)) {
      walk.endsInsideLeadByte = i + 1 == end;
      if (i + 1 < end) {
        walk.trails[(i + 1) / kBlock] |= std::uint64_t{1} << ((i + 1) % kBlock);
      }
      i += 2;
      continue;
    }
    const bool isPairFirst = rules.pair && byte == rules.pair->first;
    if (rules.growth[byte] != 0 || rules.stepped[byte] || isPairFirst) {
      walk.masks[i / kBlock] |= std::uint64_t{1} << (i % kBlock);
    }
    walk.growth += rules.growth[byte];
    if (isPairFirst && byteAt(i + 1) == rules.pair->second) {
      walk.growth += rules.growth[rules.pair->second] + rules.pair->extraGrowth;
      i += 2;
    } else {
      i += 1;
    }
  }
  walk.resume = i;
  return walk;
}

// Texts that mix every byte the rules and code pages treat apart, dense enough that runs of
// lead-byte values, and pairs, meet the edges of blocks in every way.
std::vector<std::string> Texts() {
  static constexpr std::string_view kAlphabet = "\x81\x95\xE0\xFC\xA0\x5C\r\n\"%&<>a!34EFghY";
  std::vector<std::string> texts;
  TextGenerator generator(11);
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const std::size_t size = kBlock * (1 + generator.NextBelow(5)) + 1;
    while (text.size() < size) {
      text += round % 2 == 0 ? generator.Next(3)
                             : std::string(1, kAlphabet[generator.NextBelow(kAlphabet.size())]);
    }
    text.resize(size);
    texts.push_back(text);
  }
  // Runs of one lead-byte value end on either side of each block edge.
  for (std::size_t run = kBlock - 3; run <= kBlock + 3; ++run) {
    texts.push_back(std::string(run, '\x95') + "\\\"\r\n" + std::string(2 * kBlock, '\\'));
  }
  // Every byte counted, for longer than a byte lane of a count holds.
  texts.push_back(std::string(kBlock * 300 + 1, '&'));
  return texts;
}

// The scan on each vector path the build has; skipped, with the reason, on a path the
// processor lacks.
class ByteScan : public OnVectorPath {};

TEST_P(ByteScan, CountsTheGrowthOfAWalkOneCharacterAtATime) {
  for (const NamedRules& named : AllRules()) {
    for (const TestCodePage& codePage : AllTestCodePages()) {
      const Scan scan(named.rules, codePage.leadBytes, GetParam());
      ASSERT_EQ(scan.Path(), GetParam()) << named.name;
      for (const std::string& text : Texts()) {
        const std::size_t blocks = (text.size() - 1) / kBlock;
        const Walk walk = WalkCharacters(text, blocks * kBlock, named.rules, codePage.leadBytes);
        const Scan::Count count =
            scan.CountGrowth(reinterpret_cast<const unsigned char*>(text.data()), blocks);
        EXPECT_EQ(count.growth, walk.growth)
            << named.name << ", " << codePage.name << ": " << ::testing::PrintToString(text);
        EXPECT_EQ(count.resume, walk.resume)
            << named.name << ", " << codePage.name << ": " << ::testing::PrintToString(text);
      }
    }
  }
}

// The blocks are marked in calls of every length, so the trail byte carried from one call to
// the next meets every block edge.
TEST_P(ByteScan, MarksWhatAWalkOneCharacterAtATimeLooksAt) {
  for (const NamedRules& named : AllRules()) {
    for (const TestCodePage& codePage : AllTestCodePages()) {
      const Scan scan(named.rules, codePage.leadBytes, GetParam());
      for (const std::string& text : Texts()) {
        const std::size_t blocks = text.size() / kBlock;
        const Walk walk = WalkCharacters(text, blocks * kBlock, named.rules, codePage.leadBytes);
        for (std::size_t perCall : {std::size_t{1}, std::size_t{2}, std::size_t{3}, blocks}) {
          std::vector<std::uint64_t> masks(blocks);
          Scan::Carry carry;
          for (std::size_t b = 0; b < blocks; b += perCall) {
            const std::size_t count = std::min(perCall, blocks - b);
            scan.MarkBlocks(reinterpret_cast<const unsigned char*>(text.data()) + b * kBlock, count,
                            masks.data() + b, carry);
          }
          EXPECT_EQ(masks, walk.masks) << named.name << ", " << codePage.name << ", " << perCall
                                       << " per call: " << ::testing::PrintToString(text);
          EXPECT_EQ(carry.trailFirst, walk.endsInsideLeadByte)
              << named.name << ", " << codePage.name << ": " << ::testing::PrintToString(text);
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(VectorPaths, ByteScan, ::testing::ValuesIn(VectorPathsButScalar()),
                         VectorPathParamName);

// Growths beyond the count's tables: more growths than it counts apart, or one of more
// bytes and ranges than a vector tests in one go.
TEST_P(ByteScan, CannotCountRulesBeyondItsTables) {
  const struct {
    const char* what;
    FinderRules rules;
    bool countable;
  } kCases[] = {
      {"four growths", RulesOf({{'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}}, std::nullopt), true},
      {"five growths", RulesOf({{'a', 1}, {'b', 2}, {'c', 3}, {'d', 4}, {'e', 5}}, std::nullopt),
       false},
      {"ten separate bytes of one growth", RulesOfOneGrowth("acegikmoqs", 1), true},
      {"eleven separate bytes of one growth", RulesOfOneGrowth("acegikmoqsu", 1), false},
  };
  for (const auto& oneCase : kCases) {
    EXPECT_EQ(Scan(oneCase.rules, LeadBytes(), GetParam()).CanCount(), oneCase.countable)
        << oneCase.what;
  }
}

// Looked-at bytes beyond what a vector tests in one go are marked with a few bytes more, but
// never with a trail byte: more separate bytes and ranges than a set holds, and bytes spread
// over more kinds of sixteen-byte column than a look-up table tells apart.
TEST_P(ByteScan, MarksAtLeastTheLookedBytesOfRulesBeyondItsTables) {
  const FinderRules kRules[] = {
      RulesOf({{'\\', 1}}, std::nullopt, "\x01\x03\x05\"%&<>\x7F\xA0\xA2\xA4\xFF"),
      RulesOf({}, std::nullopt, "\t \"<>\\a\x80\x81\x95\xA0\xD8\xF9\xFC\xFE\xFF"),
  };
  for (const FinderRules& rules : kRules) {
    for (const TestCodePage& codePage : AllTestCodePages()) {
      const Scan scan(rules, codePage.leadBytes, GetParam());
      for (const std::string& text : Texts()) {
        const std::size_t blocks = text.size() / kBlock;
        const Walk walk = WalkCharacters(text, blocks * kBlock, rules, codePage.leadBytes);
        std::vector<std::uint64_t> masks(blocks);
        Scan::Carry carry;
        scan.MarkBlocks(reinterpret_cast<const unsigned char*>(text.data()), blocks, masks.data(),
                        carry);
        for (std::size_t b = 0; b < blocks; ++b) {
          EXPECT_EQ(masks[b] & walk.masks[b], walk.masks[b])
              << codePage.name << ", block " << b << ": " << ::testing::PrintToString(text);
          EXPECT_EQ(masks[b] & walk.trails[b], 0u)
              << codePage.name << ", block " << b << ": " << ::testing::PrintToString(text);
        }
      }
    }
  }
}

}  // namespace
}  // namespace quillet::test
