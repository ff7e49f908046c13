// Fuzzing target: LiteralStream fed the text in random cuts gives the bytes of the whole-text
// conversion with the same options, on each vector path this processor runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "internal/LiteralStream.h"
#include "quillet/CppLiteral.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillet;
  fuzz::FuzzInput input(data, size);
  const LeadBytes leadBytes = input.TakeCodePage();
  const ConversionOptions options = input.TakeOptions(leadBytes, false, true);
  const std::uint32_t cuts = static_cast<std::uint32_t>(input.Take()) << 8 | input.Take();
  const std::string_view text = input.Rest();

  fuzz::OnEachRunnablePath([&] {
    LiteralStream stream(leadBytes, options);
    fuzz::Expect(fuzz::StreamedInCuts(stream, text, cuts) == MakeLiteral(text, options, leadBytes),
                 "the streamed literal differs from the whole text's");
  });
  return 0;
}
