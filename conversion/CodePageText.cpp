// CodePageText: the system maps whole characters; what a block settles is found here, from the
// lead bytes for a code page and from the bytes of UTF-8 for the way back. Where the system
// refuses a block, halves of it are tried, to find the first character it refuses in a few
// calls however long the block.
#include "quillet/CodePageText.h"

#include <algorithm>

#include "internal/LiteralRules.h"
#include "quillet/Utf8.h"

namespace quillet {

namespace {

// The bytes of the character that starts at `at`: two from a lead byte, unless the text ends.
std::size_t CharacterLength(std::string_view text, std::size_t at, const LeadBytes& leadBytes) {
  return leadBytes.IsLeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The UTF-8 character that starts at `at`, as far as the text goes.
Utf8Character Utf8At(std::string_view text, std::size_t at) {
  return ReadUtf8(reinterpret_cast<const unsigned char*>(text.data()) + at, text.size() - at);
}

// The bytes of the UTF-8 character that starts at `at`; one for a byte that starts none.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const Utf8Character character = Utf8At(text, at);
  return character.kind == Utf8Character::Kind::kCharacter ? character.length : 1;
}

// Where the first character that `takes` refuses starts in `text`, which it refuses whole:
// the characters before a refused stretch are taken, so the stretch is halved at a character
// (`lengthAt` gives each one's bytes) until one character is left.
template <class Length, class Takes>
std::size_t FirstRefused(std::string_view text, Length lengthAt, Takes takes) {
  std::size_t taken = 0;          // the characters before it are taken
  std::size_t end = text.size();  // a refused one starts before it
  for (;;) {
    // The last character boundary up to halfway, past one character at least and before `end`.
    std::size_t middle = taken + lengthAt(text, taken);
    if (middle >= end) {
      return taken;
    }
    for (std::size_t next = middle; next < end && next <= taken + (end - taken) / 2;
         next += lengthAt(text, next)) {
      middle = next;
    }
    if (takes(text.substr(taken, middle - taken))) {
      taken = middle;
    } else {
      end = middle;
    }
  }
}

// The characters below 0x80 for which `maps`, given one or all of them, gives other bytes
// than their own: asked once for all, and only when that differs, for each.
template <class Maps>
std::bitset<0x80> AsciiMappedOtherwise(Maps maps) {
  std::string ascii(0x80, '\0');
  for (std::size_t byte = 0; byte < ascii.size(); ++byte) {
    ascii[byte] = static_cast<char>(byte);
  }
  std::bitset<0x80> otherwise;
  std::string mapped;
  if (maps(ascii, mapped) && mapped == ascii) {
    return otherwise;
  }
  for (std::size_t byte = 0; byte < ascii.size(); ++byte) {
    mapped.clear();
    otherwise[byte] = !maps(ascii.substr(byte, 1), mapped) || mapped != ascii.substr(byte, 1);
  }
  return otherwise;
}

// Marks in `characters` the pairs of `pairs` (two bytes each) that `reading` has: all when it
// reads them all as as many characters past ASCII, else each half asked apart.
void MarkCharacters(std::string_view pairs, CodePageReading& reading, std::string& scratch,
                    LeadBytes::Characters& characters) {
  scratch.clear();
  reading.StartText();
  bool read = reading.Read(pairs, scratch);
  reading.Finish(scratch);
  // A lead byte read alone, its trail as a character of its own, is no pair.
  read = read &&
         std::count_if(scratch.begin(), scratch.end(),
                       [](char byte) {
                         return !IsContinuationByte(static_cast<unsigned char>(byte));
                       }) == static_cast<std::ptrdiff_t>(pairs.size() / 2) &&
         std::none_of(scratch.begin(), scratch.end(),
                      [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
  if (read) {
    for (std::size_t at = 0; at < pairs.size(); at += 2) {
      characters.set(LeadBytes::PairIndex(static_cast<unsigned char>(pairs[at]),
                                          static_cast<unsigned char>(pairs[at + 1])));
    }
  } else if (pairs.size() > 2) {
    const std::size_t half = pairs.size() / 4 * 2;
    MarkCharacters(pairs.substr(0, half), reading, scratch, characters);
    MarkCharacters(pairs.substr(half), reading, scratch, characters);
  }
}

}  // namespace

LeadBytes WithCharactersOf(const LeadBytes& leadBytes, CodePageReading& reading) {
  auto characters = std::make_shared<LeadBytes::Characters>();
  std::string pairs;
  std::string scratch;
  for (unsigned lead = 0x80; lead < 0x100; ++lead) {
    if (!leadBytes.IsLeadByte(static_cast<unsigned char>(lead))) {
      continue;
    }
    pairs.clear();
    for (unsigned trail = 0; trail < 0x100; ++trail) {
      if (IsNoTrail(static_cast<unsigned char>(trail))) {
        continue;  // a pair of its spelled in octal whatever the code page has
      }
      pairs += static_cast<char>(lead);
      pairs += static_cast<char>(trail);
    }
    MarkCharacters(pairs, reading, scratch, *characters);
  }
  reading.StartText();
  return leadBytes.WithCharacters(std::move(characters));
}

CodePageToUtf8::CodePageToUtf8(CodePageReading& reading, const LeadBytes& leadBytes)
    : m_reading(reading), m_leadBytes(leadBytes) {
  m_asciiReadOtherwise = AsciiMappedOtherwise([&](std::string_view bytes, std::string& utf8) {
    m_reading.StartText();
    const bool read = m_reading.Read(bytes, utf8);
    m_reading.Finish(utf8);
    return read;
  });
  m_reading.StartText();
}

bool CodePageToUtf8::Read(std::string_view characters, std::string& utf8) {
  if (m_asciiReadOtherwise.none()) {
    return m_reading.Read(characters, utf8);
  }
  // Each such byte is put in itself, what the system holds before it given out first.
  std::size_t from = 0;
  for (std::size_t at = 0; at < characters.size();) {
    const auto byte = static_cast<unsigned char>(characters[at]);
    if (byte >= 0x80 || !m_asciiReadOtherwise[byte]) {
      at += CharacterLength(characters, at, m_leadBytes);
      continue;
    }
    if (!m_reading.Read(characters.substr(from, at - from), utf8)) {
      return false;
    }
    m_reading.Finish(utf8);
    m_reading.StartText();
    utf8 += static_cast<char>(byte);
    from = ++at;
  }
  return m_reading.Read(characters.substr(from), utf8);
}

std::size_t CodePageToUtf8::Map(std::string_view text, bool textEnds, std::string& utf8) {
  if (m_failed) {
    return text.size();
  }
  // A lead byte as the last byte waits for its trail, or, at the end, is a fault of its own.
  std::size_t whole = 0;
  while (whole < text.size()) {
    whole += m_leadBytes.IsLeadByte(static_cast<unsigned char>(text[whole])) ? 2 : 1;
  }
  const bool leadAtEnd = whole > text.size();
  const std::size_t settled = leadAtEnd ? text.size() - 1 : text.size();
  const std::string_view characters = text.substr(0, settled);
  const std::size_t before = utf8.size();
  if (!Read(characters, utf8)) {
    utf8.resize(before);
    std::string scratch;
    const auto lengthAt = [this](std::string_view in, std::size_t at) {
      return CharacterLength(in, at, m_leadBytes);
    };
    const std::size_t at = FirstRefused(characters, lengthAt, [&](std::string_view some) {
      m_reading.StartText();
      scratch.clear();
      return Read(some, scratch);
    });
    m_failed = true;
    m_invalidAt = m_offset + at;
    m_invalidBytes.assign(characters.data() + at, CharacterLength(characters, at, m_leadBytes));
    return text.size();
  }
  m_offset += settled;
  if (leadAtEnd && textEnds) {
    m_failed = true;
    m_invalidAt = m_offset;
    m_invalidBytes.assign(1, text.back());
    return text.size();
  }
  return settled;
}

bool CodePageToUtf8::Feed(std::string_view block, std::string& utf8) {
  m_held.Convert(block,
                 [&](std::string_view text, bool textEnds) { return Map(text, textEnds, utf8); });
  return !m_failed;
}

bool CodePageToUtf8::Finish(std::string& utf8) {
  m_held.Finish([&](std::string_view text, bool textEnds) { return Map(text, textEnds, utf8); });
  if (!m_failed) {
    m_reading.Finish(utf8);
  }
  return !m_failed;
}

Utf8ToCodePage::Utf8ToCodePage(CodePageWriting& writing, const LeadBytes& leadBytes)
    : m_writing(writing), m_leadBytes(leadBytes) {
  m_asciiWrittenOtherwise = AsciiMappedOtherwise(
      [&](std::string_view utf8, std::string& bytes) { return m_writing.Write(utf8, bytes); });
}

bool Utf8ToCodePage::WriteCharacters(std::string_view utf8, std::string& bytes) {
  const std::size_t before = bytes.size();
  std::size_t from = 0;
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    if (byte < 0x80 && m_asciiWrittenOtherwise[byte]) {
      if (!m_writing.Write(utf8.substr(from, at - from), bytes)) {
        return false;
      }
      bytes += static_cast<char>(byte);
      from = at + 1;
    }
  }
  if (!m_writing.Write(utf8.substr(from), bytes)) {
    return false;
  }
  if (m_asciiWrittenOtherwise.none()) {
    // The system keeps ASCII as it is; a letter past it may still go out as an ASCII letter
    // and a combining mark (1258's A and 0xEC for U+00C1), which read back as that letter.
    return true;
  }
  // Each ASCII character gave its byte, so a character past ASCII gave any other byte below
  // 0x80 that is no trail byte, such as the byte of an ASCII character the system has not.
  const auto isAscii = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };
  const auto asciiCharacters = std::count_if(utf8.begin(), utf8.end(), isAscii);
  std::ptrdiff_t asciiBytes = 0;
  if (m_leadBytes.HasLeadBytes()) {
    const std::string_view written = std::string_view(bytes).substr(before);
    for (std::size_t at = 0; at < written.size(); at += CharacterLength(written, at, m_leadBytes)) {
      asciiBytes += isAscii(written[at]) ? 1 : 0;
    }
  } else {
    asciiBytes =
        std::count_if(bytes.begin() + static_cast<std::ptrdiff_t>(before), bytes.end(), isAscii);
  }
  return asciiBytes == asciiCharacters;
}

void Utf8ToCodePage::Advance(std::string_view text) noexcept {
  const std::size_t lastBreak = text.rfind('\n');
  const std::string_view lastLine =
      lastBreak == std::string_view::npos ? text : text.substr(lastBreak + 1);
  const auto characters =
      static_cast<std::uint64_t>(std::count_if(lastLine.begin(), lastLine.end(), [](char byte) {
        return !IsContinuationByte(static_cast<unsigned char>(byte));
      }));
  if (lastBreak == std::string_view::npos) {
    m_column += characters;
  } else {
    m_line += static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
    m_column = 1 + characters;
  }
}

void Utf8ToCodePage::FindUnwritable(std::string_view text) {
  m_failed = true;
  std::string scratch;
  const std::size_t at = FirstRefused(text, Utf8Length, [&](std::string_view some) {
    scratch.clear();
    return WriteCharacters(some, scratch);
  });
  Advance(text.substr(0, at));
  const Utf8Character character = Utf8At(text, at);
  m_problem.isCharacter = character.kind == Utf8Character::Kind::kCharacter;
  m_problem.codePoint = m_problem.isCharacter ? character.codePoint : 0;
  m_problem.line = m_line;
  m_problem.column = m_column;
}

std::size_t Utf8ToCodePage::Write(std::string_view text, bool textEnds, std::string& bytes) {
  if (m_failed) {
    return text.size();
  }
  // The first bytes of a character that the block's end cuts wait for the rest: the character
  // that starts among the last three bytes, when it is cut.
  std::size_t settled = text.size();
  if (!textEnds) {
    for (std::size_t back = 1; back <= std::min<std::size_t>(3, text.size()); ++back) {
      const std::size_t at = text.size() - back;
      if (!IsContinuationByte(static_cast<unsigned char>(text[at]))) {
        if (Utf8At(text, at).kind == Utf8Character::Kind::kCut) {
          settled = at;
        }
        break;
      }
    }
  }
  const std::string_view characters = text.substr(0, settled);
  const std::size_t before = bytes.size();
  if (!WriteCharacters(characters, bytes)) {
    bytes.resize(before);
    FindUnwritable(characters);
    return text.size();
  }
  Advance(characters);
  return settled;
}

bool Utf8ToCodePage::Feed(std::string_view block, std::string& bytes) {
  m_held.Convert(
      block, [&](std::string_view text, bool textEnds) { return Write(text, textEnds, bytes); });
  return !m_failed;
}

bool Utf8ToCodePage::Finish(std::string& bytes) {
  m_held.Finish([&](std::string_view text, bool textEnds) { return Write(text, textEnds, bytes); });
  return !m_failed;
}

}  // namespace quillet
