// Escaper: the conversion steps done in one pass per text, from a table of what each byte
// becomes. Internal to the conversion module: MakeCppLiteral, EscapeForHtml and
// LiteralStream are built on it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "LeadBytes.h"

namespace quillet {

// Which of the conversion's replacements an Escaper makes.
struct EscapeSteps {
  bool cpp = false;            // backslash, double quote, and CR LF as an escaped line break
  bool doublePercent = false;  // percent sign doubled (with cpp only)
  bool html = false;           // &, < and > as entities
};

// Doing the chosen steps in one pass gives the bytes of doing them one after another with
// ReplaceAll, because no step inserts a byte that a later step replaces, and every inserted
// byte is ASCII, so the character boundaries of the text are kept.
class Escaper {
 public:
  Escaper(const LeadBytes& leadBytes, EscapeSteps steps) noexcept;

  struct Measure {
    std::size_t settled;      // how many bytes of the text are settled
    std::size_t escapedSize;  // the size of their escaped form
  };

  // Measures the escaped form of `text`. When more text follows (`textEnds` false), a last
  // character that the next byte can change is not settled: a lead byte, or a CR that may
  // start a line break. Throws std::bad_alloc when the escaped form could not be held in
  // a string that already holds `reserved` bytes.
  [[nodiscard]] Measure MeasureText(std::string_view text, bool textEnds,
                                    std::size_t reserved) const;

  // Writes the escaped form of `settled`, all of whose characters are settled, at `out`,
  // which has room for exactly its measured size `escapedSize`.
  void Write(std::string_view settled, char* out, std::size_t escapedSize) const;

  // Appends to `out` the escaped form of what `text` settles; returns how many bytes of
  // `text` that is.
  std::size_t Append(std::string_view text, bool textEnds, std::string& out) const;

 private:
  // A byte's spelling in the output, padded so that it can be stored in one go.
  static constexpr std::size_t kSpellingSize = 8;

  // Writes the character at bytes[i] and steps `i` and `out` past it; `room` is how much of the
  // output is left, or kSpellingSize when there is at least that much.
  void WriteCharacter(const unsigned char* bytes, std::size_t n, std::size_t& i, char*& out,
                      std::size_t room) const;

  // The output length of each byte as a character of its own; 0 for the bytes that depend
  // on the next byte: lead bytes and, with the C++ steps, CR.
  std::array<std::uint8_t, 256> m_length{};
  std::array<std::array<char, kSpellingSize>, 256> m_spelling{};
};

}  // namespace quillet
