// Fuzzing target: a code page's text, read through iconv's tables as a prefixed literal's
// text, gives the same literal, or stops at the same offset, whether it comes whole or in
// random cuts, the first sequence that iconv refuses; and the literal's text written back in
// the code page gives the same bytes, or stops at the same line and column, whether it comes
// whole or in cuts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "SystemCodePage.h"
#include "quillet/CodePageText.h"
#include "quillet/Convert.h"
#include "quillet/LiteralDecoder.h"

namespace {

using namespace quillet;

// The text in the cuts that `cuts` chooses, each in storage of its exact size.
class TextInCuts final : public TextSource {
 public:
  TextInCuts(std::string_view text, std::uint32_t cuts)
      : m_text(text), m_cuts(cuts), m_first(cuts) {}
  bool Read(std::string_view& bytes) override {
    m_cuts = m_cuts * 1664525u + 1013904223u;
    m_piece.assign(m_text.substr(m_at, 1 + (m_cuts >> 24) % 9));
    m_at += m_piece.size();
    bytes = m_piece;
    return true;
  }
  bool StartOver() override {
    m_at = 0;
    m_cuts = m_first;
    return true;
  }
  [[nodiscard]] std::string Problem() const override { return {}; }

 private:
  std::string_view m_text;
  std::uint32_t m_cuts;
  std::uint32_t m_first;
  std::size_t m_at = 0;
  std::string m_piece;
};

struct Written {
  bool whole;
  std::string bytes;
  Utf8ToCodePage::Unwritable problem;
};

// `utf8` written in the code page, fed in the cuts that `cuts` chooses (0: whole).
Written WrittenBack(CodePageWriting& writing, const LeadBytes& leadBytes, std::string_view utf8,
                    std::uint32_t cuts) {
  Utf8ToCodePage written(writing, leadBytes);
  Written result{true, {}, {}};
  for (std::size_t at = 0; result.whole && at < utf8.size();) {
    cuts = cuts * 1664525u + 1013904223u;
    const std::size_t piece = cuts == 0 ? utf8.size() : 1 + (cuts >> 24) % 9;
    result.whole = written.Feed(std::string(utf8.substr(at, piece)), result.bytes);
    at += piece;
  }
  result.whole = result.whole && written.Finish(result.bytes);
  result.problem = written.Problem();
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzInput input(data, size);
  static constexpr unsigned kCodePages[] = {932, 936, 949, 950, 1361, 1252, 1255, 1258, 437};
  const unsigned number = kCodePages[input.Take() % std::size(kCodePages)];
  const LeadBytes leadBytes = LeadBytes::ForDoubleByteCodePage(number).value_or(LeadBytes());
  CodeOptions options;
  options.conversion = input.TakeOptions(leadBytes, false, true);
  options.conversion.prefix = kPrefixes[input.Take() % std::size(kPrefixes)];
  options.raw = (input.Take() & 1) != 0;
  const std::uint32_t cuts = static_cast<std::uint32_t>(input.Take()) << 8 | input.Take();
  const std::string_view text = input.Rest();

  std::string problem;
  const std::unique_ptr<cli::SystemCodePage> codePage = cli::OpenCodePage(number, problem);
  fuzz::Expect(codePage != nullptr, "iconv has no table for a code page it is known to have");
  std::string whole;
  const ConvertReport wholeReport = ConvertText(text, leadBytes, options, whole, codePage.get());
  std::string inCuts;
  TextInCuts source(text, cuts);
  struct Appended final : CodeSink {
    std::string& code;
    explicit Appended(std::string& to) : code(to) {}
    bool Write(std::string& more) override {
      code += more;
      more.clear();
      return true;
    }
    [[nodiscard]] std::string Problem() const override { return {}; }
  } sink(inCuts);
  const ConvertReport cutReport = Convert(source, sink, leadBytes, options, codePage.get());
  fuzz::Expect(cutReport.outcome == wholeReport.outcome, "the cuts end another way");
  fuzz::Expect(
      cutReport.offset == wholeReport.offset && cutReport.invalidBytes == wholeReport.invalidBytes,
      "the cuts stop elsewhere");
  if (wholeReport.outcome == ConvertReport::Outcome::kNotInCodePage) {
    // The first refused: what comes before it is taken, and it is not, alone.
    std::string scratch;
    codePage->StartText();
    fuzz::Expect(codePage->Read(text.substr(0, wholeReport.offset), scratch),
                 "the text before the refused sequence is refused too");
    codePage->StartText();
    fuzz::Expect(!codePage->Read(wholeReport.invalidBytes, scratch),
                 "the sequence said to be refused is taken alone");
  }
  if (wholeReport.outcome != ConvertReport::Outcome::kWritten) {
    return 0;
  }
  fuzz::Expect(inCuts == whole, "the literal of the cuts differs from the whole text's");

  LiteralDecoder decoder{LeadBytes()};
  std::string utf8;
  fuzz::Expect(decoder.Decode(whole, utf8) && decoder.Finish(utf8), "the literal does not decode");
  const Written back = WrittenBack(*codePage, leadBytes, utf8, 0);
  const Written backInCuts = WrittenBack(*codePage, leadBytes, utf8, cuts | 1);
  fuzz::Expect(back.whole == backInCuts.whole && back.bytes == backInCuts.bytes,
               "the text written back in cuts differs from the whole text's");
  fuzz::Expect(back.problem.line == backInCuts.problem.line &&
                   back.problem.column == backInCuts.problem.column,
               "the text written back in cuts stops elsewhere");
  fuzz::Expect(back.whole, "a text read from the code page cannot be written back in it");
  return 0;
}
