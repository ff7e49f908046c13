// MakeCppLiteral, MakeLiteral and EscapeForHtml, each one Escaper pass into a string of the
// exact size.
#include "CppLiteral.h"

#include "Escaper.h"

namespace quillet {

std::string MakeLiteral(std::string_view text, const ConversionOptions& options,
                        const LeadBytes& leadBytes) {
  const Escaper escaper(leadBytes, options);
  const Escaper::Measure measure = escaper.MeasureText(text, true, 2, {});
  std::string literal(measure.escapedSize + 2, '"');
  escaper.Write(text, literal.data() + 1, measure.escapedSize, {});
  return literal;
}

std::string MakeCppLiteral(std::string_view text, bool doublePercent, const LeadBytes& leadBytes) {
  return MakeLiteral(text, {.doublePercent = doublePercent}, leadBytes);
}

std::string EscapeForHtml(std::string_view text, const LeadBytes& leadBytes) {
  const Escaper escaper = Escaper::HtmlOnly(leadBytes);
  const Escaper::Measure measure = escaper.MeasureText(text, true, 0, {});
  std::string escaped(measure.escapedSize, '\0');
  escaper.Write(text, escaped.data(), measure.escapedSize, {});
  return escaped;
}

std::size_t MinimumMaxPiece(const ConversionOptions& options, const LeadBytes& leadBytes) {
  ConversionOptions unlimited = options;
  unlimited.maxPiece = 0;
  return Escaper(leadBytes, unlimited).LongestSpelling();
}

}  // namespace quillet
