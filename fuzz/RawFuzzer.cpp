// Fuzzing target: the raw literal read back by a plain reader of raw and ordinary pieces gives
// the text as a compiler would (percent doubling and HTML done, each line break as LF), no
// piece passes the maximum, nothing a compiler would not keep stands in a raw piece, and the
// streamed form in random cuts gives the whole text's bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "ReferenceSteps.h"
#include "internal/RawDelimiter.h"
#include "internal/RawLiteral.h"
#include "quillet/CppLiteral.h"

namespace {

using quillet::ConversionOptions;
using quillet::LeadBytes;

// What a compiler makes of the literal: raw pieces R"d(...)d" and ordinary pieces "..." with the
// simple and octal escapes, one space apart. Nothing when it is not such pieces, when a piece
// is longer than `maxPiece` (unless 0), or when a raw piece holds a byte that a compiler would
// not keep: a control byte but tab and the line breaks, a lone CR, with `ascii` a byte of 0x80
// and above, or a backslash and blanks before a line break.
std::optional<std::string> ReadPieces(std::string_view literal, std::size_t maxPiece, bool ascii) {
  std::string bytes;
  std::size_t at = 0;
  while (true) {
    if (literal.substr(at, 2) == "R\"") {
      const std::size_t open = literal.find('(', at);
      if (open == std::string_view::npos) {
        return std::nullopt;
      }
      const std::string closer = ")" + std::string(literal.substr(at + 2, open - at - 2)) + "\"";
      const std::size_t close = literal.find(closer, open);
      if (close == std::string_view::npos || (maxPiece != 0 && close - open - 1 > maxPiece)) {
        return std::nullopt;
      }
      std::size_t splice = 0;  // 1 after a backslash, 2 after a backslash and blanks
      for (std::size_t i = open + 1; i < close; ++i) {
        const auto byte = static_cast<unsigned char>(literal[i]);
        const bool lineBreak = byte == '\n' || (byte == '\r' && literal[i + 1] == '\n');
        if ((byte < 0x20 && byte != '\t' && !lineBreak) || byte == 0x7F ||
            (ascii && byte >= 0x80) || (lineBreak && splice == 2)) {
          return std::nullopt;
        }
        splice = byte == '\\' ? 1 : (splice != 0 && (byte == ' ' || byte == '\t')) ? 2 : 0;
        if (byte == '\r') {
          continue;  // read with its LF as LF
        }
        bytes.push_back(static_cast<char>(byte));
      }
      at = close + closer.size();
    } else if (literal.substr(at, 1) == "\"") {
      const std::size_t open = at;
      for (at = open + 1; at < literal.size() && literal[at] != '"'; ++at) {
        if (literal[at] != '\\') {
          bytes.push_back(literal[at]);
          continue;
        }
        const char escape = at + 1 < literal.size() ? literal[++at] : '\0';
        static constexpr std::string_view kNamed = "abtnvfr";
        static constexpr std::string_view kMeant = "\a\b\t\n\v\f\r";
        if (const std::size_t named = kNamed.find(escape); named != std::string_view::npos) {
          bytes.push_back(kMeant[named]);
        } else if (escape >= '0' && escape <= '7') {
          unsigned value = 0;
          std::size_t digits = 0;
          for (; digits < 3 && at < literal.size() && literal[at] >= '0' && literal[at] <= '7';
               ++digits, ++at) {
            value = value * 8 + static_cast<unsigned>(literal[at] - '0');
          }
          --at;
          bytes.push_back(static_cast<char>(value));
        } else if (escape == '\\' || escape == '"' || escape == '?') {
          bytes.push_back(escape);
        } else {
          return std::nullopt;
        }
      }
      if (at == literal.size() || (maxPiece != 0 && at - open - 1 > maxPiece)) {
        return std::nullopt;
      }
      ++at;
    } else {
      return std::nullopt;
    }
    if (at == literal.size()) {
      return bytes;
    }
    if (literal[at] != ' ') {
      return std::nullopt;
    }
    ++at;
  }
}

// The text as the literal must give it back.
std::string ReadBackForm(std::string_view text, const ConversionOptions& options,
                         const LeadBytes& leadBytes) {
  std::string form(text);
  if (options.doublePercent) {
    quillet::ReplaceAll(form, "%", "%%", leadBytes);
  }
  if (options.html) {
    form = quillet::test::StepByStepEscapeForHtml(form, leadBytes);
  }
  quillet::ReplaceAll(form, "\r\n", "\n", leadBytes);
  return form;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillet;
  fuzz::FuzzInput input(data, size);
  const LeadBytes leadBytes = input.TakeCodePage();
  ConversionOptions options = input.TakeOptions(leadBytes, false);
  if (options.maxPiece != 0) {
    // From the raw form's own smallest, which may be longer than the ordinary one's.
    options.maxPiece = options.maxPiece - MinimumMaxPiece(options, leadBytes) +
                       MinimumRawMaxPiece(options, leadBytes);
  }
  const std::uint32_t cuts = static_cast<std::uint32_t>(input.Take()) << 8 | input.Take();
  const std::string_view text = input.Rest();

  const std::string literal = MakeRawLiteral(text, options, leadBytes);
  const std::optional<std::string> read = ReadPieces(literal, options.maxPiece, options.ascii);
  fuzz::Expect(read.has_value(), "the raw literal is malformed or has a piece too long");
  fuzz::Expect(*read == ReadBackForm(text, options, leadBytes),
               "the raw literal does not read back as its text");

  RawLiteralStream stream(leadBytes, options, FindRawDelimiter(text));
  fuzz::Expect(fuzz::StreamedInCuts(stream, text, cuts) == literal,
               "the streamed raw literal differs from the whole text's");
  return 0;
}
