// Fuzzing target: decoding any literal MakeLiteral writes gives back its text; decoding any
// input either fails cleanly or gives bytes that are encoded and decoded to themselves, the
// same whether the input comes whole or cut in two.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "CppLiteral.h"
#include "FuzzInput.h"
#include "LiteralDecoder.h"

namespace {

std::optional<std::string> Decode(std::string_view first, std::string_view second,
                                  const quillet::LeadBytes& leadBytes) {
  quillet::LiteralDecoder decoder(leadBytes);
  std::string out;
  const bool good = decoder.Decode(std::string(first), out) &&
                    decoder.Decode(std::string(second), out) && decoder.Finish(out);
  if (!good) {
    quillet::fuzz::Expect(decoder.GetProblem().line >= 1 && decoder.GetProblem().column >= 1 &&
                              !decoder.GetProblem().what.empty(),
                          "a failed decoding says neither where nor why");
    return std::nullopt;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillet;
  fuzz::FuzzInput input(data, size);
  const LeadBytes leadBytes = input.TakeCodePage();
  const ConversionOptions options = input.TakeOptions(leadBytes, true);
  const std::size_t cut = input.Take();
  const std::string_view rest = input.Rest();
  const std::string_view first = rest.substr(0, std::min(cut, rest.size()));
  const std::string_view second = rest.substr(first.size());

  // The rest as a text: its literal, as each scan path writes it, decodes to it.
  fuzz::OnEachRunnablePath([&] {
    const std::string literal = MakeLiteral(rest, options, leadBytes);
    const std::optional<std::string> back =
        Decode(std::string_view(literal).substr(0, cut % (literal.size() + 1)),
               std::string_view(literal).substr(cut % (literal.size() + 1)), leadBytes);
    fuzz::Expect(back.has_value(), "a literal that MakeLiteral wrote does not decode");
    fuzz::Expect(*back == rest, "a literal that MakeLiteral wrote decodes to other bytes");
  });

  // The rest as a literal: it fails, or its bytes go round.
  const std::optional<std::string> whole = Decode(rest, {}, leadBytes);
  fuzz::Expect(Decode(first, second, leadBytes) == whole,
               "decoding in two pieces differs from decoding at once");
  if (whole) {
    const std::optional<std::string> again =
        Decode(MakeLiteral(*whole, options, leadBytes), {}, leadBytes);
    fuzz::Expect(again == whole, "decoded bytes do not go round through MakeLiteral");
  }
  return 0;
}
