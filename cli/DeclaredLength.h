// DeclaredLength: how many code units of its element type the literal quillet-cli declares
// holds, read back by the decoder as the literal goes out, so that the declaration can check
// it; and that check. Used by main.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ConversionOptions.h"
#include "LeadBytes.h"
#include "LiteralDecoder.h"

namespace quillet::cli {

class DeclaredLength {
 public:
  explicit DeclaredLength(const LeadBytes& leadBytes) : m_decoder(leadBytes) {}

  // Reads the next bytes of the literal, from its first piece to its last.
  void Read(std::string_view literal);
  // False when what was read is no literal, which the decoder's problem then tells.
  bool Finish();
  [[nodiscard]] const LiteralDecoder::Problem& Problem() const { return m_decoder.GetProblem(); }

  // How many code units the literal holds, its terminator not counted, as C++: a number, or with
  // L, sizeof(wchar_t) == 2 ? UTF16 : UTF32.
  [[nodiscard]] std::string Length(LiteralPrefix prefix) const;

  // The line after the array declaration of `name`: a static_assert that the array holds the
  // literal's code units and its terminator, so that a compiler that reads the file in another
  // encoding, or cuts it, stops instead of building other bytes.
  [[nodiscard]] std::string Check(const std::string& name, LiteralPrefix prefix) const;

 private:
  void Count(std::string_view decoded);

  LiteralDecoder m_decoder;
  bool m_good = true;
  std::string m_decoded;
  std::uint64_t m_bytes = 0;       // what an ordinary or u8 literal gives
  std::uint64_t m_codePoints = 0;  // of the UTF-8 that u, U and L give
  std::uint64_t m_past0xFFFF = 0;  // of those, the ones UTF-16 writes as two units
};

}  // namespace quillet::cli
