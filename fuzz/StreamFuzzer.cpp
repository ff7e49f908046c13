// Fuzzing target: LiteralStream fed the text in random cuts gives the bytes of the whole-text
// conversion with the same options, on each scan path this processor runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "CppLiteral.h"
#include "FuzzInput.h"
#include "LiteralStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillet;
  fuzz::FuzzInput input(data, size);
  const LeadBytes leadBytes = input.TakeCodePage();
  const ConversionOptions options = input.TakeOptions(leadBytes, false, true);
  std::uint32_t cuts = static_cast<std::uint32_t>(input.Take()) << 8 | input.Take();
  const std::string_view text = input.Rest();

  const std::uint32_t firstCuts = cuts;
  fuzz::OnEachRunnablePath([&] {
    LiteralStream stream(leadBytes, options);
    std::string streamed;
    cuts = firstCuts;
    for (std::size_t at = 0; at < text.size();) {
      cuts = cuts * 1664525u + 1013904223u;
      // Mostly short pieces, so that cuts meet every held-back byte; sometimes empty ones.
      const std::size_t piece = (cuts >> 24) % 9;
      const std::string copy(text.substr(at, piece));  // a piece of its exact size
      stream.Convert(copy, streamed);
      at += piece;
    }
    stream.Finish(streamed);
    fuzz::Expect(streamed == MakeLiteral(text, options, leadBytes),
                 "the streamed literal differs from the whole text's");
  });
  return 0;
}
