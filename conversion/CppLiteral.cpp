// MakeCppLiteral and EscapeForHtml, each one Escaper pass into a string of the exact size.
#include "CppLiteral.h"

#include "Escaper.h"

namespace quillet {

std::string MakeCppLiteral(std::string_view text, bool doublePercent, const LeadBytes& leadBytes) {
  const Escaper escaper(leadBytes, {.cpp = true, .doublePercent = doublePercent, .html = false});
  const Escaper::Measure measure = escaper.MeasureText(text, true, 2);
  std::string literal(measure.escapedSize + 2, '"');
  escaper.Write(text, literal.data() + 1, measure.escapedSize);
  return literal;
}

std::string EscapeForHtml(std::string_view text, const LeadBytes& leadBytes) {
  const Escaper escaper(leadBytes, {.cpp = false, .doublePercent = false, .html = true});
  const Escaper::Measure measure = escaper.MeasureText(text, true, 0);
  std::string escaped(measure.escapedSize, '\0');
  escaper.Write(text, escaped.data(), measure.escapedSize);
  return escaped;
}

}  // namespace quillet
