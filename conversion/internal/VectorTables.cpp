// VectorTables: the rules read once more for each path's form of them.
#include "VectorTables.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace quillet {

// Turns one set of literal rules into the forms the vector paths work from: growth and stepped
// bytes for the finder, finished spellings for marked bytes, and kind and slot tables for the
// AVX-512 writer. Each table comes from walking the 256 byte values and asking the rules about
// them, and no state is kept between calls. Two predicates sit beside the builders: one tells
// whether the vector paths can take the rules at all, the other whether counting growth alone
// gives the escaped size. The AVX-512 tables are optional, and an empty result means the rules do
// not fit them.
bool VectorPathsTake(const LiteralRules& rules) noexcept {
  // A run may hold double-byte characters, which a piece limit must not cut.
  return !(rules.Leads().HasLeadBytes() &&
           (rules.SpellsAnyPairInOctal() || rules.Options().maxPiece != 0));
}

FinderRules FinderRulesOf(const LiteralRules& rules) noexcept {
  FinderRules scan;
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    switch (rules.RoleOf(byte)) {
      case ByteRole::kNone:
        scan.growth[byte] = static_cast<std::uint8_t>(rules.LengthOf(byte) - 1);
        break;
      // A double-byte character that is copied grows by nothing, so its lead byte keeps no growth.
      case ByteRole::kLeadByte:
        break;
      case ByteRole::kCarriageReturn:
        scan.growth[byte] = static_cast<std::uint8_t>(rules.LoneCr().length - 1);
        break;
      case ByteRole::kLineFeed:
        scan.growth[byte] = static_cast<std::uint8_t>(kEscapedLoneLineFeed.size() - 1);
        break;
      // What these bytes need is not a plain growth, so they are stepped and get none here.
      case ByteRole::kUnescapedControl:
      case ByteRole::kQuestionMark:
      case ByteRole::kUtf8:
        scan.stepped[byte] = true;
        break;
    }
  }
  if (rules.RoleOf('\r') == ByteRole::kCarriageReturn) {
    // CR and LF are each counted as if alone, and the pair's figure corrects the sum, so it may be
    // negative. With growths of 3 and 4 and a line break spelled in 7 bytes, it is 7 - 2 - 3 - 4 =
    // -2, and the total 3 + 4 - 2 is the true growth of 5.
    scan.pair = FinderRules::Pair{
        '\r', '\n',
        static_cast<int>(kEscapedLineBreak.size()) - 2 - scan.growth['\r'] - scan.growth['\n']};
  }
  return scan;
}

// A question mark or a UTF-8 character has a spelling that depends on its neighbours, which a
// count per byte value cannot see.
bool CountsGiveSize(const LiteralRules& rules, const ByteScan& scan) noexcept {
  return scan.CanCount() && rules.RoleOf('?') != ByteRole::kQuestionMark &&
         !rules.ReadsUtf8Characters();
}

// The index is the byte, plus 256 when a line feed follows it. An entry that neither branch fills
// keeps length 0, as for a CR with no fixed spelling and no LF after it.
MarkedSpellings MarkedSpellingsOf(const LiteralRules& rules) noexcept {
  MarkedSpellings marked{};
  for (unsigned entry = 0; entry < marked.size(); ++entry) {
    const auto byte = static_cast<unsigned char>(entry % 256);
    const bool beforeLineFeed = entry >= 256;
    if (rules.LengthOf(byte) != 0) {
      marked[entry] = {rules.SpellingOf(byte), rules.LengthOf(byte), 1, false};
    } else if (rules.RoleOf(byte) == ByteRole::kCarriageReturn && beforeLineFeed) {
      std::memcpy(marked[entry].spelling.data(), kEscapedLineBreak.data(),
                  kEscapedLineBreak.size());
      marked[entry].length = static_cast<std::uint8_t>(kEscapedLineBreak.size());
      // The entry stands for CR and LF together, so the LF must not be spelled again.
      marked[entry].sourceBytes = 2;
      marked[entry].endsPiece = true;
    }
  }
  return marked;
}

std::optional<Avx512Writer> Avx512TablesOf(const LiteralRules& rules) noexcept {
  // A ? is spelled by the one before it, which the writer does not look at; pieces are not
  // counted.
  if (rules.RoleOf('?') == ByteRole::kQuestionMark || rules.Options().maxPiece != 0) {
    return std::nullopt;
  }
  using Tables = Avx512Writer::Tables;
  // Every byte's spelling as a character of its own, empty when it is copied as it is, then
  // CR LF's spelling cut in two: what is written for the CR and what for the LF.
  std::array<std::string_view, 258> wanted{};
  std::array<bool, 256> unescaped{};  // copied as they are, and noted
  // Kept in a local for the whole function, because the CR's entry in `wanted` is a view into it.
  const LiteralRules::LoneCarriageReturn loneCr = rules.LoneCr();
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    const Spelling& spelling = rules.SpellingOf(byte);
    switch (rules.RoleOf(byte)) {
      case ByteRole::kNone:
        if (rules.LengthOf(byte) != 1 || spelling[0] != static_cast<char>(byte)) {
          wanted[byte] = {spelling.data(), rules.LengthOf(byte)};
        }
        break;
      case ByteRole::kLeadByte:
      case ByteRole::kQuestionMark:
        break;
      case ByteRole::kCarriageReturn:
        unescaped[byte] = loneCr.unescaped;
        if (!loneCr.unescaped) {
          wanted[byte] = {loneCr.spelling.data(), loneCr.length};
        }
        break;
      case ByteRole::kLineFeed:
        wanted[byte] = kEscapedLoneLineFeed;
        break;
      case ByteRole::kUnescapedControl:
        unescaped[byte] = true;
        break;
      case ByteRole::kUtf8:
        return std::nullopt;  // a character of several bytes is spelled by the Escaper's step
    }
  }
  const bool crLfIsOne = rules.RoleOf('\r') == ByteRole::kCarriageReturn;
  if (crLfIsOne) {
    // Cut where the escapes end and the piece break begins.
    const std::size_t cut = kEscapedLineBreak.size() - kPieceBreak.size();
    wanted[256] = kEscapedLineBreak.substr(0, cut);
    wanted[257] = kEscapedLineBreak.substr(cut);
  }

  // The kinds: 0 copied, then the noted bytes, then one for each spelling.
  std::array<std::string_view, Tables::kMaxKinds> spellings{};
  // Kind 0 is taken from the start, so spellings[0] stays empty and the searches below begin at 1.
  int kinds = 1;
  Tables tables;
  if (std::find(unescaped.begin(), unescaped.end(), true) != unescaped.end()) {
    tables.unescapedKind = static_cast<std::uint8_t>(kinds++);
  }
  std::array<std::uint8_t, 258> kindOf{};
  std::size_t longest = 1;
  for (std::size_t at = 0; at < wanted.size(); ++at) {
    const std::string_view spelling = wanted[at];
    if (spelling.empty()) {
      continue;
    }
    // In a slot, 0 means nothing to write and 0x80 the byte itself, so a spelling that holds 0 or
    // a byte with the high bit cannot be stored.
    const bool fitsASlot = std::none_of(spelling.begin(), spelling.end(), [](char c) {
      return c == 0 || static_cast<unsigned char>(c) >= 0x80;
    });
    if (spelling.size() > kSpellingSize || !fitsASlot) {
      return std::nullopt;
    }
    longest = std::max(longest, spelling.size());
    // Equal spellings share one kind, which saves room under kMaxKinds.
    const auto known = std::find(spellings.begin() + 1, spellings.begin() + kinds, spelling);
    if (known != spellings.begin() + kinds) {
      kindOf[at] = static_cast<std::uint8_t>(known - spellings.begin());
      continue;
    }
    if (kinds == Tables::kMaxKinds) {
      return std::nullopt;
    }
    spellings[kinds] = spelling;
    kindOf[at] = static_cast<std::uint8_t>(kinds++);
  }
  // The slot width follows the longest spelling: 3 bytes give 4 slots, 5 give 5, and 6 give 8.
  tables.slotsPerByte = longest <= 4 ? 4 : longest == 5 ? 5 : 8;

  for (unsigned byte = 0; byte < 256; ++byte) {
    if (byte >= 0x80) {
      // The upper half has only lead flags and no kinds, so its bytes can be copied but neither
      // spelled nor noted.
      if (!wanted[byte].empty() || unescaped[byte]) {
        return std::nullopt;
      }
      tables.leadOf[byte - 0x80] =
          rules.Leads().IsLeadByte(static_cast<unsigned char>(byte)) ? 0x80 : 0;
      continue;
    }
    tables.kindOf[byte] = unescaped[byte] ? tables.unescapedKind : kindOf[byte];
  }
  tables.hasLeadBytes = rules.Leads().HasLeadBytes();
  if (crLfIsOne) {
    tables.crLfFirstKind = kindOf[256];
    tables.crLfSecondKind = kindOf[257];
    std::copy(wanted[257].begin(), wanted[257].end(), tables.crLfSecond);
    tables.crLfSecondLength = static_cast<std::uint8_t>(wanted[257].size());
  }

  constexpr std::uint8_t kTheByteItself = 0x80;
  for (int kind = 0; kind < kinds; ++kind) {
    const bool copiesTheByte = kind == 0 || kind == tables.unescapedKind;  // unescapedKind 0: none
    for (int slot = 0; slot < tables.slotsPerByte; ++slot) {
      std::uint8_t value = 0;
      if (copiesTheByte) {
        value = slot == 0 ? kTheByteItself : 0;
      } else if (static_cast<std::size_t>(slot) < spellings[kind].size()) {
        value = static_cast<std::uint8_t>(spellings[kind][slot]);
      }
      // Each kind has a row of slotsPerByte values. With 4 slots, a two-byte spelling of kind 2
      // fills slots 8 and 9 and leaves 10 and 11 at 0.
      tables.slots[kind * tables.slotsPerByte + slot] = value;
    }
  }
  return Avx512Writer(tables);
}

}  // namespace quillet
