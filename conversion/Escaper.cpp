// Escaper: a measuring pass, then a writing pass into storage of the exact size.
#include "Escaper.h"

#include <cstring>
#include <new>

namespace quillet {

namespace {

// What the replaced single-byte characters become, in the order of their actions.
constexpr std::string_view kReplacements[] = {"\\\\", "\\\"", "%%", "&amp;", "&lt;", "&gt;"};
constexpr std::uint8_t kBackslash = 0, kDoubleQuote = 1, kPercent = 2, kAmpersand = 3,
                       kLessThan = 4, kGreaterThan = 5;

// A line break of the source closes the quoted piece and opens the next one.
constexpr std::string_view kEscapedLineBreak = "\\r\\n\"\r\n\"";

}  // namespace

Escaper::Escaper(const LeadBytes& leadBytes, EscapeSteps steps) noexcept {
  for (unsigned byte = 0x80; byte < 256; ++byte) {
    if (leadBytes.IsLeadByte(static_cast<unsigned char>(byte))) {
      m_action[byte] = kLead;
    }
  }
  const auto replace = [this](char byte, std::uint8_t replacement) {
    m_action[static_cast<unsigned char>(byte)] = kFirstReplacement + replacement;
  };
  if (steps.cpp) {
    replace('\\', kBackslash);
    replace('"', kDoubleQuote);
    if (steps.doublePercent) {
      replace('%', kPercent);
    }
    m_action['\r'] = kCarriageReturn;
  }
  if (steps.html) {
    replace('&', kAmpersand);
    replace('<', kLessThan);
    replace('>', kGreaterThan);
  }
}

Escaper::Measure Escaper::MeasureText(std::string_view text, bool textEnds,
                                      std::size_t reserved) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  // Wide enough for the largest growth of any text that fits in memory.
  std::uint64_t size = 0;
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t action = m_action[bytes[i]];
    if (action == kCopy) {
      size += 1;
      i += 1;
    } else if (action >= kFirstReplacement) {
      size += kReplacements[action - kFirstReplacement].size();
      i += 1;
    } else if (i + 1 < n) {
      if (action == kLead) {
        size += 2;
        i += 2;
      } else if (bytes[i + 1] == '\n') {
        size += kEscapedLineBreak.size();
        i += 2;
      } else {
        size += 1;
        i += 1;
      }
    } else if (textEnds) {
      size += 1;  // a lead byte without its trail, or a CR, is copied as it is
      i += 1;
    } else {
      break;
    }
  }
  if (size > std::string().max_size() - reserved) {
    throw std::bad_alloc();
  }
  return {i, static_cast<std::size_t>(size)};
}

void Escaper::Write(std::string_view settled, char* out) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(settled.data());
  const std::size_t n = settled.size();
  std::size_t i = 0;
  while (i < n) {
    // Characters copied as they are go out as one run.
    const std::size_t runStart = i;
    while (i < n) {
      const std::uint8_t action = m_action[bytes[i]];
      if (action == kCopy) {
        i += 1;
      } else if (action == kLead) {
        i += i + 1 < n ? 2 : 1;
      } else {
        break;
      }
    }
    std::memcpy(out, bytes + runStart, i - runStart);
    out += i - runStart;
    if (i == n) {
      break;
    }
    const std::uint8_t action = m_action[bytes[i]];
    std::string_view replacement;
    if (action >= kFirstReplacement) {
      replacement = kReplacements[action - kFirstReplacement];
      i += 1;
    } else if (i + 1 < n && bytes[i + 1] == '\n') {
      replacement = kEscapedLineBreak;
      i += 2;
    } else {
      replacement = "\r";
      i += 1;
    }
    std::memcpy(out, replacement.data(), replacement.size());
    out += replacement.size();
  }
}

std::size_t Escaper::Append(std::string_view text, bool textEnds, std::string& out) const {
  const Measure measure = MeasureText(text, textEnds, out.size());
  const std::size_t start = out.size();
  out.resize(start + measure.escapedSize);
  Write(text.substr(0, measure.settled), out.data() + start);
  return measure.settled;
}

}  // namespace quillet
