// WholeText: a measuring pass, then a writing pass into storage of the exact size; on the
// AVX-512 path, long texts mostly written first into storage guessed from samples.
#include "WholeText.h"

#include <algorithm>
#include <new>

#include "StringStorage.h"

namespace quillet {

namespace {

// Room for the escaped form of `text`, guessed from eight samples spread over it, with an
// eighth more for what the samples missed, and room for the last blocks' longest spellings.
std::size_t GuessedRoom(const Escaper& escaper, std::string_view text) {
  constexpr std::size_t kSamples = 8;
  constexpr std::size_t kSampleSize = 8 * 1024;
  constexpr double kSlack = 4096;
  std::size_t sampled = 0;
  std::size_t grown = 0;
  for (std::size_t k = 0; k < kSamples; ++k) {
    const std::string_view sample = text.substr(k * (text.size() / kSamples), kSampleSize);
    const Escaper::Measure measure = escaper.MeasureText(sample, false, 0, {});
    sampled += measure.sourceBytes;
    grown += measure.escapedBytes - measure.sourceBytes;
  }
  const double size = static_cast<double>(text.size());
  const double growth = size * static_cast<double>(grown) / static_cast<double>(sampled);
  return static_cast<std::size_t>(size + growth + growth / 8 + size / 256 + kSlack);
}

}  // namespace

std::string EscapeWhole(const Escaper& escaper, std::string_view text, std::string_view open,
                        std::string_view close) {
  std::string escaped(open);
  Escaper::State state;
  std::size_t written = 0;
  // Where the expansion writes, a long text is written with no measuring pass first, into
  // storage of a guessed size, as far as that surely holds; only the rest is measured. The
  // guess, at most nine times the text, never passes what a string can hold.
  if (constexpr std::size_t kLong = 64 * 1024;
      escaper.WritesUnmeasured() && text.size() > kLong && text.size() <= escaped.max_size() / 16) {
    const std::size_t room = GuessedRoom(escaper, text);
    try {
      ResizeAndOverwrite(escaped, open.size() + room, [&](char* out, std::size_t) {
        const Escaper::Measure ahead =
            escaper.WriteUnmeasured(text, out + open.size(), room, state);
        written = ahead.sourceBytes;
        return open.size() + ahead.escapedBytes;
      });
    } catch (const std::bad_alloc&) {
      // More than memory holds for the guess; the exact size, measured below, may still fit.
    }
  }
  const std::string_view rest = text.substr(written);
  const std::size_t start = escaped.size();
  const Escaper::Measure measure = escaper.MeasureText(rest, true, start + close.size(), state);
  const std::size_t size = start + measure.escapedBytes + close.size();
  // Every byte is written once, so none is filled first (where the library allows it). The size the
  // storage is offered with may be more than was asked for (libstdc++ 12 passes its capacity), so
  // it is not used.
  ResizeAndOverwrite(escaped, size, [&](char* out, std::size_t) {
    escaper.Write(rest, out + start, state);
    std::copy(close.begin(), close.end(), out + size - close.size());
    return size;
  });
  return escaped;
}

}  // namespace quillet
