// MakeCppLiteral, MakeLiteral and EscapeForHtml, each one Escaper pass into a string of the
// exact size.
#include "CppLiteral.h"

#include <algorithm>

#include "Escaper.h"

namespace quillet {

namespace {

// `text` escaped into a string of the exact size, with `quote` before and after it.
std::string Escaped(const Escaper& escaper, std::string_view text, std::string_view quote) {
  const Escaper::Measure measure = escaper.MeasureText(text, true, 2 * quote.size(), {});
  const std::size_t size = measure.escapedSize + 2 * quote.size();
  std::string escaped;
  // Every byte is written once, so none is filled first. The size the storage is offered
  // with may be more than was asked for (libstdc++ 12 passes its capacity), so it is not used.
  escaped.resize_and_overwrite(size, [&](char* out, std::size_t) {
    std::copy(quote.begin(), quote.end(), out);
    escaper.Write(text, out + quote.size(), measure.escapedSize, {});
    std::copy(quote.begin(), quote.end(), out + size - quote.size());
    return size;
  });
  return escaped;
}

}  // namespace

std::string MakeLiteral(std::string_view text, const ConversionOptions& options,
                        const LeadBytes& leadBytes) {
  return Escaped(Escaper(leadBytes, options), text, "\"");
}

std::string MakeCppLiteral(std::string_view text, bool doublePercent, const LeadBytes& leadBytes) {
  return MakeLiteral(text, {.doublePercent = doublePercent}, leadBytes);
}

std::string EscapeForHtml(std::string_view text, const LeadBytes& leadBytes) {
  return Escaped(Escaper::HtmlOnly(leadBytes), text, {});
}

std::size_t MinimumMaxPiece(const ConversionOptions& options, const LeadBytes& leadBytes) {
  ConversionOptions unlimited = options;
  unlimited.maxPiece = 0;
  return Escaper(leadBytes, unlimited).LongestSpelling();
}

}  // namespace quillet
