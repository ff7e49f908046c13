// Escaper: a measuring pass, then a writing pass into storage of the exact size. Both look
// up each byte's output length; only lead bytes and CR need a look at the next byte.
#include "Escaper.h"

#include <cstring>
#include <new>

namespace quillet {

namespace {

// A line break of the source closes the quoted piece and opens the next one.
constexpr std::string_view kEscapedLineBreak = "\\r\\n\"\r\n\"";

}  // namespace

Escaper::Escaper(const LeadBytes& leadBytes, EscapeSteps steps) noexcept {
  for (unsigned byte = 0; byte < 256; ++byte) {
    m_length[byte] = leadBytes.IsLeadByte(static_cast<unsigned char>(byte)) ? 0 : 1;
    m_spelling[byte][0] = static_cast<char>(byte);
  }
  const auto spell = [this](char byte, std::string_view spelling) {
    const auto index = static_cast<unsigned char>(byte);
    m_length[index] = static_cast<std::uint8_t>(spelling.size());
    std::memcpy(m_spelling[index].data(), spelling.data(), spelling.size());
  };
  if (steps.cpp) {
    spell('\\', "\\\\");
    spell('"', "\\\"");
    if (steps.doublePercent) {
      spell('%', "%%");
    }
    m_length['\r'] = 0;
  }
  if (steps.html) {
    spell('&', "&amp;");
    spell('<', "&lt;");
    spell('>', "&gt;");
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
    const unsigned char byte = bytes[i];
    if (const std::uint8_t length = m_length[byte]; length != 0) {
      size += length;
      i += 1;
    } else if (i + 1 < n) {
      if (byte != '\r') {
        size += 2;  // a lead byte and its trail byte, whatever that is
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

inline void Escaper::WriteCharacter(const unsigned char* bytes, std::size_t n, std::size_t& i,
                                    char*& out, std::size_t room) const {
  const unsigned char byte = bytes[i];
  if (const std::uint8_t length = m_length[byte]; length != 0) {
    std::memcpy(out, m_spelling[byte].data(), room >= kSpellingSize ? kSpellingSize : length);
    out += length;
    i += 1;
  } else if (i + 1 == n) {
    *out++ = static_cast<char>(byte);
    i += 1;
  } else if (byte != '\r') {
    out[0] = static_cast<char>(byte);
    out[1] = static_cast<char>(bytes[i + 1]);
    out += 2;
    i += 2;
  } else if (bytes[i + 1] == '\n') {
    std::memcpy(out, kEscapedLineBreak.data(), kEscapedLineBreak.size());
    out += kEscapedLineBreak.size();
    i += 2;
  } else {
    *out++ = '\r';
    i += 1;
  }
}

void Escaper::Write(std::string_view settled, char* out, std::size_t escapedSize) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(settled.data());
  const std::size_t n = settled.size();
  char* const end = out + escapedSize;
  std::size_t i = 0;
  // Every character gives at least as many bytes as it has, so while a whole padded spelling's
  // worth of text is left, so is room to store a padded spelling in one go.
  const std::size_t paddedEnd = n >= kSpellingSize ? n - kSpellingSize + 1 : 0;
  while (i < paddedEnd) {
    WriteCharacter(bytes, n, i, out, kSpellingSize);
  }
  while (i < n) {
    WriteCharacter(bytes, n, i, out, static_cast<std::size_t>(end - out));
  }
}

std::size_t Escaper::Append(std::string_view text, bool textEnds, std::string& out) const {
  const Measure measure = MeasureText(text, textEnds, out.size());
  const std::size_t start = out.size();
  out.resize(start + measure.escapedSize);
  Write(text.substr(0, measure.settled), out.data() + start, measure.escapedSize);
  return measure.settled;
}

}  // namespace quillet
