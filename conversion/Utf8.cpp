// Utf8: the ranges of RFC 3629's table of well-formed sequences; the check walks runs of ASCII
// eight bytes at a time and reads each other character whole.
#include "quillet/Utf8.h"

#include <algorithm>
#include <cstring>

namespace quillet {

namespace {

// Decodes and encodes single UTF-8 characters, and checks a text that arrives in pieces. Feed and
// Finish pass the text through m_held, which keeps a character cut by a piece's end, to Check,
// which steps over ASCII and leaves the rest to ReadUtf8. The first problem stays in m_problem and
// ends the checking; m_offset counts the bytes fed, so that m_invalidAt is a place in the whole
// text.
constexpr const char* kStray = "a continuation byte where a character must start";
constexpr const char* kOverlong = "an overlong encoding";
constexpr const char* kSurrogate = "a surrogate";
constexpr const char* kTooLarge = "a value above U+10FFFF";
constexpr const char* kNeverUtf8 = "a byte that UTF-8 never uses";
constexpr const char* kCutShort = "a character cut short";
constexpr const char* kCutByTheEnd = "a character cut short by the end of the text";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// `available` must be at least 1, since the lead byte is read before any test of it.
Utf8Character ReadUtf8(const unsigned char* bytes, std::size_t available) noexcept {
  const unsigned char lead = bytes[0];
  if (lead < 0x80) {
    return {Utf8Character::Kind::kCharacter, lead, 1, nullptr};
  }
  const auto invalid = [](const char* problem) {
    return Utf8Character{Utf8Character::Kind::kInvalid, 0, 0, problem};
  };
  if (IsContinuation(lead)) {
    return invalid(kStray);
  }
  // 0xC0 and 0xC1 could only spell values below 0x80: C1 BF would be 0x7F.
  if (lead < 0xC2) {
    return invalid(kOverlong);
  }
  if (lead > 0xF4) {
    // 0xF5 to 0xF7 have the form of a four-byte lead, but their values start at 0x140000.
    return invalid(lead < 0xF8 ? kTooLarge : kNeverUtf8);
  }
  const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // The second byte's range is narrower after a few leads: that is where the overlong forms,
  // the surrogates and the values past U+10FFFF would be.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // Returned only after a lead below narrows the range, since the full range admits every
  // continuation byte.
  const char* outside = kCutShort;
  if (lead == 0xE0) {
    // E0 9F BF would be 0x7FF, which fits in two bytes.
    low = 0xA0;
    outside = kOverlong;
  } else if (lead == 0xED) {
    // ED A0 80 would be 0xD800, the first surrogate.
    high = 0x9F;
    outside = kSurrogate;
  } else if (lead == 0xF0) {
    low = 0x90;
    outside = kOverlong;
  } else if (lead == 0xF4) {
    // F4 90 80 80 would be 0x110000.
    high = 0x8F;
    outside = kTooLarge;
  }
  // The shift leaves the lead's value bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
  // goes from 0x2 to 0x82 to 0x20AC.
  char32_t codePoint = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    // Tested before the byte is read. Every byte so far fitted, so more text could still complete
    // the character; E0 80 is already overlong, not cut.
    if (k == available) {
      return {Utf8Character::Kind::kCut, 0, 0, nullptr};
    }
    const unsigned char byte = bytes[k];
    if (!IsContinuation(byte)) {
      return invalid(kCutShort);
    }
    if (k == 1 && (byte < low || byte > high)) {
      return invalid(outside);
    }
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  return {Utf8Character::Kind::kCharacter, codePoint, length, nullptr};
}

void AppendUtf8(char32_t codePoint, std::string& out) {
  const auto byte = [](char32_t value) { return static_cast<char>(value); };
  if (codePoint < 0x80) {
    out.push_back(byte(codePoint));
  } else if (codePoint < 0x800) {
    // U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
    const char bytes[] = {byte(0xC0 | (codePoint >> 6)), byte(0x80 | (codePoint & 0x3F))};
    out.append(bytes, 2);
  } else if (codePoint < 0x10000) {
    const char bytes[] = {byte(0xE0 | (codePoint >> 12)), byte(0x80 | ((codePoint >> 6) & 0x3F)),
                          byte(0x80 | (codePoint & 0x3F))};
    out.append(bytes, 3);
  } else {
    const char bytes[] = {byte(0xF0 | (codePoint >> 18)), byte(0x80 | ((codePoint >> 12) & 0x3F)),
                          byte(0x80 | ((codePoint >> 6) & 0x3F)), byte(0x80 | (codePoint & 0x3F))};
    out.append(bytes, 4);
  }
}

std::size_t Utf8Check::Check(std::string_view text, bool textEnds, std::uint64_t start) noexcept {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && m_problem == nullptr) {
    // Runs of ASCII, eight bytes at a time (a text held across pieces is shorter).
    while (n >= 8 && i + 8 <= n) {
      std::uint64_t eight;
      std::memcpy(&eight, bytes + i, 8);
      // Tests the top bit of all eight bytes at once, so the machine's byte order does not matter.
      if ((eight & 0x8080808080808080u) != 0) {
        break;
      }
      i += 8;
    }
    if (i == n) {
      break;
    }
    const Utf8Character character = ReadUtf8(bytes + i, n - i);
    if (character.kind == Utf8Character::Kind::kCharacter) {
      i += character.length;
    } else if (character.kind == Utf8Character::Kind::kCut && !textEnds) {
      // The cut character stays unsettled for the caller to hold: "ab" followed by E2 gives 2.
      return i;
    } else {
      m_invalidAt = start + i;
      // A cut character carries no problem text of its own, and m_problem must not stay null here
      // or the loop would not end.
      m_problem = character.kind == Utf8Character::Kind::kCut ? kCutByTheEnd : character.problem;
    }
  }
  return n;
}

bool Utf8Check::Feed(std::string_view piece) noexcept {
  if (m_problem != nullptr) {
    return false;
  }
  // What is held comes before the piece, and is given first.
  std::uint64_t start = m_offset - m_held.Size();
  // `start` moves on by what each call settles, so offsets stay right if the text comes in several
  // calls. With 10 bytes fed and 1 held, it begins at 9.
  m_held.Convert(piece, [&](std::string_view text, bool textEnds) {
    const std::size_t settled = Check(text, textEnds, start);
    start += settled;
    return settled;
  });
  m_offset += piece.size();
  return m_problem == nullptr;
}

bool Utf8Check::Finish() noexcept {
  const std::uint64_t start = m_offset - m_held.Size();
  m_held.Finish([&](std::string_view text, bool textEnds) { return Check(text, textEnds, start); });
  return m_problem == nullptr;
}

}  // namespace quillet
