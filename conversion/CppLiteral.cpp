// MakeCppLiteral, MakeLiteral and EscapeForHtml: the rules of each, escaped whole by an
// Escaper made for the call (its tables, some 12 KiB, on the heap); MinimumMaxPiece read from
// the rules alone.
#include "quillet/CppLiteral.h"

#include <memory>

#include "internal/Escaper.h"
#include "internal/LiteralRules.h"
#include "internal/WholeText.h"

namespace quillet {

std::string MakeLiteral(std::string_view text, const ConversionOptions& options,
                        const LeadBytes& leadBytes) {
  const std::string open = std::string(EncodingOf(options.prefix).spelling) + '"';
  const auto escaper = std::make_unique<const Escaper>(LiteralRules(leadBytes, options));
  return EscapeWhole(*escaper, text, open, "\"");
}

std::string MakeCppLiteral(std::string_view text, bool doublePercent, const LeadBytes& leadBytes) {
  return MakeLiteral(text, {.doublePercent = doublePercent}, leadBytes);
}

std::string EscapeForHtml(std::string_view text, const LeadBytes& leadBytes) {
  const auto escaper = std::make_unique<const Escaper>(LiteralRules::HtmlOnly(leadBytes));
  return EscapeWhole(*escaper, text, {}, {});
}

std::size_t MinimumMaxPiece(const ConversionOptions& options, const LeadBytes& leadBytes) {
  return LiteralRules(leadBytes, options).LongestSpelling();
}

}  // namespace quillet
