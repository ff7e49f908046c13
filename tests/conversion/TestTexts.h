// Code pages, how failures print them, option combinations and generated texts: shared by the
// conversion tests.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "quillet/ConversionOptions.h"
#include "quillet/HexDigits.h"
#include "quillet/LeadBytes.h"

namespace quillet {

// Prints a set as its ranges, such as "81-9F E0-FC", in failure messages.
inline void PrintTo(const LeadBytes& leadBytes, std::ostream* os) {
  const auto hex = [os](unsigned byte) { *os << kHexDigits[byte >> 4] << kHexDigits[byte & 15]; };
  bool any = false;
  for (unsigned first = 0; first < 256; ++first) {
    if (!leadBytes.IsLeadByte(static_cast<unsigned char>(first))) {
      continue;
    }
    unsigned last = first;
    while (last + 1 < 256 && leadBytes.IsLeadByte(static_cast<unsigned char>(last + 1))) {
      ++last;
    }
    *os << (any ? " " : "");
    hex(first);
    *os << '-';
    hex(last);
    any = true;
    first = last;
  }
  if (!any) {
    *os << "no lead bytes";
  }
}

}  // namespace quillet

namespace quillet::test {

struct TestCodePage {
  std::string name;
  LeadBytes leadBytes;
};

// The single-byte case and every built-in double-byte set.
inline std::vector<TestCodePage> AllTestCodePages() {
  std::vector<TestCodePage> codePages{{"SingleByte", LeadBytes()}};
  for (unsigned number : {932u, 936u, 949u, 950u, 1361u}) {
    codePages.push_back(
        {"CodePage" + std::to_string(number), *LeadBytes::ForDoubleByteCodePage(number)});
  }
  return codePages;
}

// Every combination of the command-line converter's switches, with `maxPiece`.
inline std::vector<ConversionOptions> AllCombinations(std::size_t maxPiece) {
  std::vector<ConversionOptions> all;
  for (unsigned bits = 0; bits < 64; ++bits) {
    all.push_back({.doublePercent = (bits & 1) != 0,
                   .html = (bits & 2) != 0,
                   .lineBreaks = (bits & 4) != 0 ? LineBreaks::kAny : LineBreaks::kCrLf,
                   .escapeControls = (bits & 8) != 0,
                   .trigraphSafe = (bits & 16) != 0,
                   .ascii = (bits & 32) != 0,
                   .maxPiece = maxPiece});
  }
  return all;
}

// 0 stands for a single-byte code page in the tests' tables.
inline LeadBytes CodePage(unsigned number) {
  return number == 0 ? LeadBytes() : *LeadBytes::ForDoubleByteCodePage(number);
}

// Texts made of the pieces the conversion treats specially, so that short random texts meet
// every interaction: lead bytes of each code page (before a backslash, a quote, a CR LF, or
// at the very end), trail bytes equal to replaced characters, lone CR and LF, bytes that are
// never lead bytes.
class TextGenerator {
 public:
  explicit TextGenerator(std::uint32_t seed) : m_state(seed) {}

  std::string Next(std::size_t maxPieces) {
    static constexpr std::string_view kPieces[] = {
        "a",        " ",        "\t",       std::string_view("\0", 1),
        "\\",       "\"",       "%",        "&",
        "<",        ">",        "\r",       "\n",
        "\r\n",     "\x95",     "\x81",     "\x84",
        "\xA0",     "\xD8",     "\xE0",     "\xF9",
        "\xFC",     "\xFE",     "\xFF",     "\x80",
        "\x95\x5C", "\x81\x22", "\x95\r\n", "\x84<",
        "\xA0%",    "\x5C",     "\x22"};
    std::string text;
    const std::size_t pieces = NextBelow(maxPieces + 1);
    for (std::size_t i = 0; i < pieces; ++i) {
      text += kPieces[NextBelow(std::size(kPieces))];
    }
    return text;
  }

  // The same for UTF-8 texts: characters of every length, the first and last of each, next to
  // the bytes that are replaced and the digits that could lengthen an escape; now and then a
  // byte that starts no character.
  std::string NextUtf8(std::size_t maxPieces) {
    static constexpr std::string_view kPieces[] = {"a",
                                                   "\\",
                                                   "\"",
                                                   "%",
                                                   "&",
                                                   "<",
                                                   "?",
                                                   "\r\n",
                                                   "\r",
                                                   "\n",
                                                   "\t",
                                                   std::string_view("\0", 1),
                                                   "\x7F",
                                                   "0",
                                                   "F",
                                                   "7",
                                                   "\xC2\x80",
                                                   "\xC3\xA9",
                                                   "\xDF\xBF",
                                                   "\xE0\xA0\x80",
                                                   "\xE2\x82\xAC",
                                                   "\xEF\xBF\xBF",
                                                   "\xF0\x90\x80\x80",
                                                   "\xF0\x9F\x98\x80",
                                                   "\xF4\x8F\xBF\xBF",
                                                   "\xE2\x82",
                                                   "\x80",
                                                   "\xFF",
                                                   "\xED\xA0\x80"};
    std::string text;
    const std::size_t pieces = NextBelow(maxPieces + 1);
    for (std::size_t i = 0; i < pieces; ++i) {
      // Bytes that start no character are rare, as in a text the check lets through.
      const std::size_t valid = std::size(kPieces) - 4;
      text += kPieces[NextBelow(8) == 0 ? NextBelow(std::size(kPieces)) : NextBelow(valid)];
    }
    return text;
  }

  // A number below `bound`, the same on every platform for the same seed.
  std::size_t NextBelow(std::size_t bound) {
    m_state = m_state * 1664525u + 1013904223u;
    return (m_state >> 8) % bound;
  }

 private:
  std::uint32_t m_state;
};

}  // namespace quillet::test
