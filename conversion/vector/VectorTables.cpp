// VectorTables: the rules read once more for each path's form of them.
#include "vector/VectorTables.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quillet {

// Rules without lead bytes pass whatever their octal or piece settings; those two settings rule
// the paths out only in combination with lead bytes.
bool VectorPathsTake(const LiteralRules& rules) noexcept {
  // A run may hold double-byte characters, which a piece limit must not cut.
  return !(rules.Leads().HasLeadBytes() &&
           (rules.SpellsAnyPairInOctal() || rules.Options().maxPiece != 0));
}

FinderRules FinderRulesOf(const LiteralRules& rules) noexcept {
  // Growth is what a byte adds beyond itself: a spelling of 4 characters counts as 3. A role that
  // sets no growth here keeps the default of FinderRules.
  FinderRules scan;
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    switch (rules.RoleOf(byte)) {
      case ByteRole::kNone:
        scan.growth[byte] = static_cast<std::uint8_t>(rules.LengthOf(byte) - 1);
        break;
      case ByteRole::kLeadByte:
        break;
      case ByteRole::kCarriageReturn:
        scan.growth[byte] = static_cast<std::uint8_t>(rules.LoneCr().length - 1);
        break;
      case ByteRole::kLineFeed:
        scan.growth[byte] = static_cast<std::uint8_t>(kEscapedLoneLineFeed.size() - 1);
        break;
      case ByteRole::kUnescapedControl:
      case ByteRole::kQuestionMark:
      case ByteRole::kUtf8:
        scan.stepped[byte] = true;
        break;
    }
  }
  // Both bytes' own growths are counted before the pair is seen, so this number takes them back
  // out. A line break spelled in n characters then adds n - 2 in total, and the correction itself
  // may be negative, hence the signed arithmetic.
  if (rules.RoleOf('\r') == ByteRole::kCarriageReturn) {
    scan.pair = FinderRules::Pair{
        '\r', '\n',
        static_cast<int>(kEscapedLineBreak.size()) - 2 - scan.growth['\r'] - scan.growth['\n']};
  }
  return scan;
}

bool CountsGiveSize(const LiteralRules& rules, const ByteScan& scan) noexcept {
  return scan.CanCount() && rules.RoleOf('?') != ByteRole::kQuestionMark &&
         !rules.ReadsUtf8Characters();
}

MarkedSpellings MarkedSpellingsOf(const LiteralRules& rules) noexcept {
  // Zeroed first, so an entry that neither branch fills keeps length 0 and goes to the Escaper's
  // step.
  MarkedSpellings marked{};
  for (unsigned entry = 0; entry < marked.size(); ++entry) {
    const auto byte = static_cast<unsigned char>(entry % 256);
    // Entry 269, for example, is 256 + 13: a CR with LF after it. Entry 13 is the CR before
    // anything else.
    const bool beforeLineFeed = entry >= 256;
    // A byte with a fixed spelling gets the same entry in both halves, whatever follows it.
    if (rules.LengthOf(byte) != 0) {
      marked[entry] = {rules.SpellingOf(byte), rules.LengthOf(byte), 1, false};
    } else if (rules.RoleOf(byte) == ByteRole::kCarriageReturn && beforeLineFeed) {
      std::memcpy(marked[entry].spelling.data(), kEscapedLineBreak.data(),
                  kEscapedLineBreak.size());
      marked[entry].length = static_cast<std::uint8_t>(kEscapedLineBreak.size());
      // Two covers the LF as well, so the walk must not spell it again.
      marked[entry].sourceBytes = 2;
      marked[entry].endsPiece = true;
    }
  }
  return marked;
}

}  // namespace quillet
