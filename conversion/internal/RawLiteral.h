// RawLiteralStream and MakeRawLiteral: a text as raw string literal pieces R"d(...)d", given
// out as the text comes or whole. Used by Convert for a raw literal.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "quillet/ConversionOptions.h"
#include "quillet/LeadBytes.h"

namespace quillet {

// The literal is raw pieces R"d(...)d" separated by spaces, d the delimiter (RawDelimiter.h).
// A raw piece holds the text's bytes as they are, with percent signs doubled and &, < and >
// written as entities when the options say so; line breaks, CR LF or a lone LF, stand in it as
// they are, and a compiler reads each as LF. A byte that no compiler keeps as it stands in a
// raw piece goes, spelled as with escapeControls, in an ordinary piece between two raw ones:
// a lone CR, a control byte other than tab, with ascii every byte of 0x80 and above, a
// double-byte character whose trail is a control byte (or, with ascii, any double-byte
// character), and a lead byte that ends the text. A
// backslash followed by blanks and a line break, which compilers take for a line splice, has
// its raw piece closed before the line break. With maxPiece, no piece holds more than that
// many bytes inside its quotes. lineBreaks, escapeControls and trigraphSafe change nothing.
class RawLiteralStream {
 public:
  RawLiteralStream(const LeadBytes& leadBytes, const ConversionOptions& options,
                   std::string_view delimiter);
  ~RawLiteralStream();

  // Appends to `out` the literal's bytes that `piece` settles; the first call also opens the
  // first raw piece. However the text is cut, the bytes are those of the whole text: at most
  // one character is held back, a lead byte, a CR or the first bytes of a UTF-8 character.
  void Convert(std::string_view piece, std::string& out);

  // Appends the rest of the literal, ending with a raw piece closed. The stream is done.
  void Finish(std::string& out);

 private:
  void OpenOnce(std::string& out);

  // The rules of both kinds of piece and where the literal stands, kept inside the module.
  class Writer;
  std::unique_ptr<Writer> m_writer;
  bool m_opened = false;
};

// The whole text's raw literal, with the delimiter it needs.
[[nodiscard]] std::string MakeRawLiteral(std::string_view text, const ConversionOptions& options,
                                         const LeadBytes& leadBytes);

// The smallest maxPiece that the raw literal with `options` can keep: the longest spelling of
// one character in a raw piece or an ordinary one.
[[nodiscard]] std::size_t MinimumRawMaxPiece(const ConversionOptions& options,
                                             const LeadBytes& leadBytes);

}  // namespace quillet
