// WholeText: a measuring pass, then a writing pass into storage of the exact size.
#include "internal/WholeText.h"

#include <algorithm>

#include "internal/StringStorage.h"

namespace quillet {

std::string EscapeWhole(const Escaper& escaper, std::string_view text, std::string_view open,
                        std::string_view close) {
  std::string escaped(open);
  const Escaper::Measure measure = escaper.MeasureText(text, true, open.size() + close.size(), {});
  const std::size_t size = open.size() + measure.escapedBytes + close.size();
  // Every byte is written once, so none is filled first (where the library allows it). The size the
  // storage is offered with may be more than was asked for (libstdc++ 12 passes its capacity), so
  // it is not used.
  ResizeAndOverwrite(escaped, size, [&](char* out, std::size_t) {
    escaper.Write(text, out + open.size(), {});
    std::copy(close.begin(), close.end(), out + size - close.size());
    return size;
  });
  return escaped;
}

}  // namespace quillet
