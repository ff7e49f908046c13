// MakeCppLiteral and EscapeForHtml: a text made into a C++ string literal, and a literal
// made fit for an HTML page, as the converter dialog does it; MakeLiteral: the same with every
// choice of ConversionOptions. Convert gives the same bytes from a text read piece by piece.
#pragma once

#include <string>
#include <string_view>

#include "quillet/ConversionOptions.h"
#include "quillet/LeadBytes.h"

namespace quillet {

// The text as a C++ literal: backslashes doubled, then double quotes escaped, then (when
// `doublePercent`) percent signs doubled, then each CR LF replaced by the escaped \r\n that
// closes the quoted piece and opens the next; a double quote is put before and after.
// Only a CR LF whose CR starts a character is a line break; a lone CR or LF is copied.
[[nodiscard]] std::string MakeCppLiteral(std::string_view text, bool doublePercent,
                                         const LeadBytes& leadBytes);

// The text with &, < and > replaced by "&amp;", "&lt;" and "&gt;", ampersands first, so the
// entities are not escaped again. Only single-byte characters are replaced.
[[nodiscard]] std::string EscapeForHtml(std::string_view text, const LeadBytes& leadBytes);

// The literal with `options`: with the options off but doublePercent and html, the bytes of
// MakeCppLiteral, followed by EscapeForHtml when html. Pieces are separated by CR LF; the
// prefix, if any, stands before the first.
[[nodiscard]] std::string MakeLiteral(std::string_view text, const ConversionOptions& options,
                                      const LeadBytes& leadBytes);

// The smallest maxPiece that `options` (whose own maxPiece is not looked at) can keep: the
// longest spelling of one character inside a piece.
[[nodiscard]] std::size_t MinimumMaxPiece(const ConversionOptions& options,
                                          const LeadBytes& leadBytes);

}  // namespace quillet
