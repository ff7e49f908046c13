// PathTables: the rules read once more for each path's form of them.
#include "PathTables.h"

#include <cstring>

namespace quillet {

// A maximum piece length makes a break depend on all that the piece already holds, and a pair in
// octal depends on both of its bytes. Lead bytes whose pairs are copied are no obstacle.
bool VectorPathsTake(const LiteralRules& rules) noexcept {
  return rules.Options().maxPiece == 0 &&
         !(rules.Leads().HasLeadBytes() && rules.SpellsAnyPairInOctal());
}

// Growth is what a byte adds to the output beyond its own one byte: 4 for & as &amp;, 5 for a lone
// LF that ends a piece. A lead byte keeps 0, as its pair is copied.
ScanRules ScanRulesOf(const LiteralRules& rules) noexcept {
  ScanRules scan;
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    switch (rules.SpecialOf(byte)) {
      case Special::kNone:
        scan.growth[byte] = static_cast<std::uint8_t>(rules.LengthOf(byte) - 1);
        break;
      case Special::kLeadByte:
        break;
      case Special::kCarriageReturn:
        scan.growth[byte] = static_cast<std::uint8_t>(rules.LoneCr().length - 1);
        break;
      case Special::kLineFeed:
        scan.growth[byte] = static_cast<std::uint8_t>(kEscapedLoneLineFeed.size() - 1);
        break;
      case Special::kRawControl:
      case Special::kQuestionMark:
        // Whether a ? grows depends on the character before it, and an unescaped control byte has
        // to be noted, so growth alone does not describe them.
        scan.stepped[byte] = true;
        break;
    }
  }
  if (rules.SpecialOf('\r') == Special::kCarriageReturn) {
    // Corrects the sum when CR and LF, each counted as if alone, are one line break. With kAny, 8
    // - 2 - 5 - 5 is -4; with both merely escaped, 8 - 2 - 1 - 1 is 4. The cast to int comes first
    // because the result can be negative.
    scan.pair = ScanRules::Pair{
        '\r', '\n',
        static_cast<int>(kEscapedLineBreak.size()) - 2 - scan.growth['\r'] - scan.growth['\n']};
  }
  return scan;
}

// A trigraph-safe ? has growth 0 in the scan rules though it may be written as \?, so a size made
// from counts would come out short.
bool CountsGiveSize(const LiteralRules& rules, const ByteScan& scan) noexcept {
  return scan.CanCount() && rules.SpecialOf('?') != Special::kQuestionMark;
}

// The low eight bits of an entry's index are the byte, and entries from 256 up are for that byte
// with an LF after it. Entries left at length 0 are those the table cannot settle, such as a lead
// byte or a lone CR.
MarkedSpellings MarkedSpellingsOf(const LiteralRules& rules) noexcept {
  MarkedSpellings marked{};
  for (unsigned entry = 0; entry < marked.size(); ++entry) {
    const auto byte = static_cast<unsigned char>(entry % 256);
    const bool beforeLineFeed = entry >= 256;
    if (rules.LengthOf(byte) != 0) {
      marked[entry] = {rules.SpellingOf(byte), rules.LengthOf(byte), 1};
    } else if (rules.SpecialOf(byte) == Special::kCarriageReturn && beforeLineFeed) {
      // The escaped line break is 8 bytes and fills the Spelling exactly, so a longer one would
      // overrun it. The entry takes two source bytes, so the LF is not spelled again.
      std::memcpy(marked[entry].spelling.data(), kEscapedLineBreak.data(),
                  kEscapedLineBreak.size());
      marked[entry].length = static_cast<std::uint8_t>(kEscapedLineBreak.size());
      marked[entry].sourceBytes = 2;
    }
  }
  return marked;
}

std::optional<ByteExpand> ExpansionOf(const LiteralRules& rules) noexcept {
  // A ? is spelled by the one before it, which the writer does not look at.
  if (rules.SpecialOf('?') == Special::kQuestionMark) {
    return std::nullopt;
  }
  ExpandRules expand;
  const LiteralRules::LoneCarriageReturn loneCr = rules.LoneCr();
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    const Spelling& spelling = rules.SpellingOf(byte);
    switch (rules.SpecialOf(byte)) {
      case Special::kNone:
        // A byte that stays as it is gets no entry.
        if (rules.LengthOf(byte) != 1 || spelling[0] != static_cast<char>(byte)) {
          expand.spelling[byte] = {spelling.data(), rules.LengthOf(byte)};
        }
        break;
      case Special::kLeadByte:
      case Special::kQuestionMark:
        // Lead bytes are handed to For separately below, and a ? with this role has already
        // returned.
        break;
      case Special::kCarriageReturn:
        if (loneCr.raw) {
          expand.raw[byte] = true;
        } else {
          expand.spelling[byte] = {loneCr.spelling.data(), loneCr.length};
        }
        break;
      case Special::kLineFeed:
        expand.spelling[byte] = kEscapedLoneLineFeed;
        break;
      case Special::kRawControl:
        expand.raw[byte] = true;
        break;
    }
  }
  if (rules.SpecialOf('\r') == Special::kCarriageReturn) {
    // Cut where the escapes end and the piece break begins.
    const std::size_t cut = kEscapedLineBreak.size() - kPieceBreak.size();
    // The first part is the 4 characters of the two escapes, the second the closing quote, CR, LF
    // and opening quote.
    expand.crLfFirst = kEscapedLineBreak.substr(0, cut);
    expand.crLfSecond = kEscapedLineBreak.substr(cut);
  }
  return ByteExpand::For(expand, rules.Leads());
}

}  // namespace quillet
