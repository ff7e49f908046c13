// MakeCppLiteral, MakeLiteral and EscapeForHtml: the rules of each, escaped whole by the
// Escaper made for them; MinimumMaxPiece read from the rules alone.
#include "quillet/CppLiteral.h"

#include "internal/Escaper.h"
#include "internal/LiteralRules.h"
#include "internal/WholeText.h"

namespace quillet {

std::string MakeLiteral(std::string_view text, const ConversionOptions& options,
                        const LeadBytes& leadBytes) {
  const std::string open = std::string(EncodingOf(options.prefix).spelling) + '"';
  return EscapeWhole(*Escaper::For(LiteralRules(leadBytes, options)), text, open, "\"");
}

std::string MakeCppLiteral(std::string_view text, bool doublePercent, const LeadBytes& leadBytes) {
  return MakeLiteral(text, {.doublePercent = doublePercent}, leadBytes);
}

std::string EscapeForHtml(std::string_view text, const LeadBytes& leadBytes) {
  return EscapeWhole(*Escaper::For(LiteralRules::HtmlOnly(leadBytes)), text, {}, {});
}

std::size_t MinimumMaxPiece(const ConversionOptions& options, const LeadBytes& leadBytes) {
  return LiteralRules(leadBytes, options).LongestSpelling();
}

}  // namespace quillet
