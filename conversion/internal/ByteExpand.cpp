// ByteExpand: the rules turned into the kernel's tables, or none when they do not fit. The
// kernel itself is in ByteExpandAvx512.cpp.
#include "ByteExpand.h"

#include <algorithm>

namespace quillet {

namespace {

// Shares the slot tables with the spellings' own bytes, so no spelling may hold it.
constexpr std::uint8_t kTheByteItself = 0x80;

// A slot of 0 lies past the spelling's end and the top bit marks the byte itself, so a NUL or a
// byte from 0x80 up would be misread.
bool FitsASlot(std::string_view spelling) {
  return std::none_of(spelling.begin(), spelling.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == 0 || byte >= 0x80;
  });
}

}  // namespace

std::optional<ByteExpand> ByteExpand::For(const ExpandRules& rules,
                                          const LeadBytes& leadBytes) noexcept {
  // The kinds: 0 copied, then the noted bytes, then one for each spelling.
  std::array<std::string_view, Tables::kMaxKinds> spellings{};
  // Kind 0 is taken from the start, so a kind of 0 can also mean "none" in the tables.
  int kinds = 1;
  Tables tables;
  const bool anyRaw = std::find(rules.raw.begin(), rules.raw.end(), true) != rules.raw.end();
  if (anyRaw) {
    tables.rawKind = static_cast<std::uint8_t>(kinds++);
  }
  std::array<std::string_view, 258> wanted{};  // every byte's spelling, then the CR LF parts
  std::copy(rules.spelling.begin(), rules.spelling.end(), wanted.begin());
  wanted[256] = rules.crLfFirst;
  wanted[257] = rules.crLfSecond;
  std::array<std::uint8_t, 258> kindOf{};
  std::size_t longest = 1;
  for (std::size_t at = 0; at < wanted.size(); ++at) {
    const std::string_view spelling = wanted[at];
    if (spelling.empty()) {
      continue;
    }
    if (spelling.size() > 8 || !FitsASlot(spelling)) {
      return std::nullopt;
    }
    longest = std::max(longest, spelling.size());
    // Equal spellings share one kind, which saves room under kMaxKinds. The search skips kind 0;
    // the raw kind's entry is empty and so matches no spelling here.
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
  // Slots are per byte for the whole table: a longest spelling of 4 gives 4, 5 gives 5, and 6
  // gives 8.
  tables.slotsPerByte = longest <= 4 ? 4 : longest == 5 ? 5 : 8;

  for (unsigned byte = 0; byte < 256; ++byte) {
    const bool copied = rules.spelling[byte].empty() && !rules.raw[byte];
    if (byte >= 0x80) {
      // The tables have no kind for high bytes, only the lead byte mark, so a rule for one makes
      // the whole conversion give nothing.
      if (!copied) {
        return std::nullopt;
      }
      tables.leadOf[byte - 0x80] =
          leadBytes.IsLeadByte(static_cast<unsigned char>(byte)) ? 0x80 : 0;
      continue;
    }
    // Raw wins over a spelling the same byte may have.
    tables.kindOf[byte] = rules.raw[byte] ? tables.rawKind : kindOf[byte];
  }
  tables.hasLeadBytes = leadBytes.HasLeadBytes();
  if (!rules.crLfFirst.empty()) {
    tables.crLfFirstKind = kindOf[256];
    tables.crLfSecondKind = kindOf[257];
    // The loop over `wanted` has already refused a second part longer than eight bytes.
    std::copy(rules.crLfSecond.begin(), rules.crLfSecond.end(), tables.crLfSecond);
    tables.crLfSecondLength = static_cast<std::uint8_t>(rules.crLfSecond.size());
  }

  for (int kind = 0; kind < kinds; ++kind) {
    const bool copiesTheByte = kind == 0 || kind == tables.rawKind;  // rawKind 0: none
    for (int slot = 0; slot < tables.slotsPerByte; ++slot) {
      std::uint8_t value = 0;
      if (copiesTheByte) {
        value = slot == 0 ? kTheByteItself : 0;
      } else if (static_cast<std::size_t>(slot) < spellings[kind].size()) {
        value = static_cast<std::uint8_t>(spellings[kind][slot]);
      }
      // With 5 slots per byte, slot 3 of kind 2 lands at 2 * 5 + 3 = 13.
      tables.slots[kind * tables.slotsPerByte + slot] = value;
    }
  }
  return ByteExpand(tables);
}

}  // namespace quillet
