// Fuzzing target: the whole-text conversion against the step-by-step reference of ReplaceAll
// calls, for random bytes, code pages, options and prefixes, on each vector path this processor
// runs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "ReferenceSteps.h"
#include "quillet/CppLiteral.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillet;
  fuzz::FuzzInput input(data, size);
  const LeadBytes leadBytes = input.TakeCodePage();
  const ConversionOptions options = input.TakeOptions(leadBytes, false, true);
  // In storage of its exact size, so that the sanitizer sees a read past its end.
  const std::vector<char> text(input.Rest().begin(), input.Rest().end());
  const std::string_view view(text.data(), text.size());

  const std::string expected = test::StepByStepLiteral(view, options, leadBytes);
  const bool dialogs =
      options == ConversionOptions{.doublePercent = options.doublePercent, .html = options.html};
  std::string dialog;
  if (dialogs) {
    dialog = test::StepByStepCppLiteral(view, options.doublePercent, leadBytes);
    if (options.html) {
      dialog = test::StepByStepEscapeForHtml(dialog, leadBytes);
    }
  }
  fuzz::OnEachRunnablePath([&] {
    const std::string literal = MakeLiteral(view, options, leadBytes);
    fuzz::Expect(literal == expected, "MakeLiteral differs from the step-by-step reference");
    if (dialogs) {
      fuzz::Expect(literal == dialog, "MakeLiteral differs from the dialog's ReplaceAll steps");
      const std::string cpp = MakeCppLiteral(view, options.doublePercent, leadBytes);
      fuzz::Expect((options.html ? EscapeForHtml(cpp, leadBytes) : cpp) == dialog,
                   "MakeCppLiteral and EscapeForHtml differ from the dialog's ReplaceAll steps");
    }
  });
  return 0;
}
