// LiteralStream: the literal of a text that arrives in pieces, given out as the pieces come.
// Used by Convert, which converts a text larger than memory.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "quillet/ConversionOptions.h"
#include "quillet/LeadBytes.h"

namespace quillet {

// However the text is cut into pieces, the bytes given out are those of MakeLiteral of the
// whole text with the same options. At most one character is held back between pieces: a
// lead byte whose trail has not come yet, a CR whose LF may come next, or the first bytes of
// a UTF-8 character.
class LiteralStream {
 public:
  LiteralStream(const LeadBytes& leadBytes, const ConversionOptions& options);
  ~LiteralStream();

  // Appends to `out` the literal's bytes that `piece` settles; the first call also appends
  // the opening quote.
  void Convert(std::string_view piece, std::string& out);

  // Appends the rest of the literal, ending with the closing quote. The stream is done.
  void Finish(std::string& out);

  // True once a control byte other than tab has gone out unescaped inside the quotes (a lone
  // LF or CR among them), which a compiler will not take: Convert reports it.
  [[nodiscard]] bool WroteUnescapedControl() const noexcept;

 private:
  void OpenOnce(std::string& out);

  // The Escaper of the options, where the literal stands and the character a piece cut, kept
  // inside the module.
  struct Conversion;
  std::unique_ptr<Conversion> m_conversion;
  bool m_opened = false;
};

}  // namespace quillet
