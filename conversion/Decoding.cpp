#include "quillet/Decoding.h"

#include <optional>

#include "internal/InMemory.h"
#include "quillet/LiteralDecoder.h"

namespace quillet {

namespace {

using Outcome = DecodeReport::Outcome;

// The decoded bytes as they go out: as they are, or a Unicode literal's text in a code page.
class DecodedText {
 public:
  explicit DecodedText(const DecodeOptions& options) : m_options(options) {
    if (options.inCodePage && options.writing != nullptr) {
      m_written.emplace(*options.writing, options.leadBytes);
    }
  }

  // Moves what the decoder gave in `decoded` to `out`; false when it cannot be written. A
  // Unicode text that no code page writes is let go, its end to be refused.
  bool Put(const LiteralDecoder& decoder, std::string& decoded, std::string& out) {
    bool put = true;
    if (!m_options.inCodePage || !decoder.GivesUnicode()) {
      out += decoded;
    } else if (m_written) {
      m_inCodePage = true;
      put = m_written->Feed(decoded, out);
    }
    decoded.clear();
    return put;
  }
  bool Finish(std::string& out) { return !m_inCodePage || m_written->Finish(out); }

  void Report(DecodeReport& report) const {
    const Utf8ToCodePage::Unwritable& at = m_written->Problem();
    report.outcome = Outcome::kNotWritable;
    report.line = at.line;
    report.column = at.column;
    report.isCharacter = at.isCharacter;
    report.codePoint = at.codePoint;
    report.codePage = m_options.codePage;
  }

 private:
  const DecodeOptions& m_options;
  std::optional<Utf8ToCodePage> m_written;
  bool m_inCodePage = false;
};

}  // namespace

DecodeReport Decode(TextSource& source, CodeSink& sink, const DecodeOptions& options) {
  LiteralDecoder decoder(options.leadBytes);
  DecodedText text(options);
  DecodeReport report;
  std::string_view block;
  std::string decoded;
  std::string out;
  bool good = true;
  bool read = true;
  bool written = true;
  while (good && written && (read = source.Read(block)) && !block.empty()) {
    good = decoder.Decode(block, decoded);
    written = text.Put(decoder, decoded, out);
    if (!sink.Write(out)) {
      report.outcome = Outcome::kWriteFailed;
      report.problem = sink.Problem();
      return report;
    }
  }
  if (good && written && !read) {
    report.outcome = Outcome::kReadFailed;
    report.problem = source.Problem();
    return report;
  }
  good = good && written && decoder.Finish(decoded);
  written = written && (!good || (text.Put(decoder, decoded, out) && text.Finish(out)));
  if (!good || !written) {
    sink.Write(out);  // what came before the fault; the fault is what is reported
    if (!written) {
      text.Report(report);
    } else {
      const LiteralDecoder::Problem& problem = decoder.GetProblem();
      report.outcome = Outcome::kMalformed;
      report.problem = problem.what;
      report.line = problem.line;
      report.column = problem.column;
    }
    return report;
  }
  if (!sink.Write(out)) {
    report.outcome = Outcome::kWriteFailed;
    report.problem = sink.Problem();
    return report;
  }
  if (options.inCodePage && options.writing == nullptr && decoder.GivesUnicode()) {
    report.outcome = Outcome::kNoCodePage;
    report.codePage = options.codePage;
  }
  return report;
}

DecodeReport DecodeText(std::string_view code, const DecodeOptions& options, std::string& bytes) {
  TextInMemory source(code);
  AppendedTo sink(bytes);
  return Decode(source, sink, options);
}

}  // namespace quillet
