// EmbeddingPasses: the text read through as often as its form needs. A raw literal's delimiter
// is found first, in as many passes as it takes; then, when the target limits the whole
// literal, one pass converts the text only to read the literal back for its length; the last
// pass writes the literal, or the array that stands for it. The first pass checks that a
// prefixed literal's text is UTF-8, and every later pass that it read the same bytes.
#include <optional>
#include <utility>

#include "ArrayElements.h"
#include "Embedding.h"
#include "LiteralStream.h"
#include "RawDelimiter.h"
#include "RawLiteral.h"
#include "Utf8.h"
#include "internal/Fingerprint.h"

namespace quillet {

namespace {

using Outcome = EmbedReport::Outcome;

// The conversion options with the target's piece limit, unless a limit was given.
ConversionOptions PieceOptions(const EmbeddingOptions& options) {
  ConversionOptions conversion = options.conversion;
  if (conversion.maxPiece == 0 && options.target != CompilerTarget::kGnu) {
    conversion.maxPiece = kMsvcMaxPiece;
  }
  return conversion;
}

// The passes over the source, and how they ended when they failed.
class Passes {
 public:
  Passes(TextSource& source, const EmbeddingOptions& options, EmbedReport& report)
      : m_source(source),
        m_report(report),
        m_checksUtf8(options.conversion.prefix != LiteralPrefix::kNone),
        m_readsAgain(ReadsMoreThanOnce(options)) {}

  // Reads the text from its start to its end, giving each block to `take`; false, with the
  // report saying why, when it cannot be read, is not UTF-8, is not what the first pass read,
  // or when `take` fails (and sets the report itself).
  template <class Take>
  bool Read(Take take) {
    if (m_passes++ != 0 && !m_source.StartOver()) {
      return Failed(Outcome::kReadFailed, m_source.Problem());
    }
    const bool checksUtf8 = m_checksUtf8 && m_passes == 1;
    Utf8Check utf8;
    Fingerprint read;
    std::string_view block;
    for (;;) {
      if (!m_source.Read(block)) {
        return Failed(Outcome::kReadFailed, m_source.Problem());
      }
      if (block.empty()) {
        break;
      }
      if (checksUtf8 && !utf8.Feed(block)) {
        return NotUtf8(utf8);
      }
      if (m_readsAgain) {
        read.Add(block.data(), block.size());
      }
      if (!take(block)) {
        return false;
      }
    }
    if (m_readsAgain) {
      if (!m_first) {
        m_first = read.Value();
      } else if (*m_first != read.Value()) {
        return Failed(Outcome::kChanged, {});
      }
    }
    if (checksUtf8 && !utf8.Finish()) {
      return NotUtf8(utf8);
    }
    return true;
  }

  bool Failed(Outcome outcome, std::string problem) {
    m_report.outcome = outcome;
    m_report.problem = std::move(problem);
    return false;
  }

 private:
  bool NotUtf8(const Utf8Check& utf8) {
    m_report.offset = utf8.InvalidAt();
    return Failed(Outcome::kNotUtf8, utf8.Problem());
  }

  TextSource& m_source;
  EmbedReport& m_report;
  bool m_checksUtf8;
  bool m_readsAgain;
  int m_passes = 0;
  std::optional<std::uint64_t> m_first;  // the fingerprint of the first pass
};

bool NotReadBack(const DeclaredLength& length, EmbedReport& report) {
  const LiteralDecoder::Problem& problem = length.Problem();
  report.outcome = Outcome::kNotReadBack;
  report.problem = problem.what;
  report.line = problem.line;
  report.column = problem.column;
  return false;
}

// Writes the literal that the stream makes of the text, or the array it stands for, inside the
// declaration when one is asked for.
template <class Stream>
bool WriteData(Passes& passes, Stream& stream, CodeSink& sink, const LeadBytes& leadBytes,
               const EmbeddingOptions& options, bool array, EmbedReport& report) {
  const bool declared = !options.declareName.empty();
  const Declaration declaration = DeclarationOf(options, array);
  std::string out = declared ? DeclarationOpening(declaration) : std::string();
  // The literal as it goes out, read back for the check after the declaration, or into the
  // array's elements.
  DeclaredLength length(leadBytes);
  ArrayElements elements(options.conversion.prefix, true);
  std::string literal;
  const auto put = [&](std::string& pieces) {
    if (array) {
      elements.Put(length.Read(pieces), out);
    } else {
      if (declared) {
        length.Read(pieces);
      }
      out += pieces;
    }
    pieces.clear();
  };
  const auto write = [&] {
    return sink.Write(out) || passes.Failed(Outcome::kWriteFailed, sink.Problem());
  };
  const bool read = passes.Read([&](std::string_view block) {
    stream.Convert(block, literal);
    put(literal);
    return write();
  });
  if (!read) {
    return false;
  }
  stream.Finish(literal);
  put(literal);
  if (declared) {
    std::string_view last;
    if (!length.Finish(last)) {
      return NotReadBack(length, report);
    }
    if (array) {
      elements.Put(last, out);
      elements.Finish(out);
    }
    out += DeclarationClosing(declaration, length);
  }
  if (!write()) {
    return false;
  }
  if constexpr (requires { stream.WroteUnescapedControl(); }) {
    report.unescapedControl = !array && stream.WroteUnescapedControl();
  }
  return true;
}

// Whether the literal of `length` goes out as one, as an array, or not at all.
bool ChooseForm(const EmbeddingOptions& options, const DeclaredLength& length,
                EmbedReport& report) {
  const LiteralPrefix prefix = options.conversion.prefix;
  report.limit = WholeLiteralLimit(options.target);
  report.literalBytes = (length.Units(prefix, true) + 1) * EncodingOf(prefix).unitBytes;
  if (report.literalBytes <= report.limit) {
    return true;
  }
  if (options.declareName.empty()) {
    report.noArray = EmbedReport::NoArray::kUndeclared;
  } else if (prefix == LiteralPrefix::kWide && options.target == CompilerTarget::kPortable) {
    report.noArray = EmbedReport::NoArray::kWide;
  } else {
    report.array = true;
    return true;
  }
  report.outcome = Outcome::kTooLong;
  return false;
}

// Converts the text through a stream from `makeStream`: first once to read the literal back
// for its length when the target may refuse it whole, then to write it in the form it takes.
template <class MakeStream>
void WriteInForm(Passes& passes, CodeSink& sink, const LeadBytes& leadBytes,
                 const EmbeddingOptions& options, EmbedReport& report, MakeStream makeStream) {
  if (WholeLiteralLimit(options.target) != 0) {
    DeclaredLength length(leadBytes);
    auto stream = makeStream();
    std::string literal;
    const bool read = passes.Read([&](std::string_view block) {
      stream.Convert(block, literal);
      length.Read(literal);
      literal.clear();
      return true;
    });
    if (!read) {
      return;
    }
    stream.Finish(literal);
    length.Read(literal);
    std::string_view last;
    if (!length.Finish(last)) {
      NotReadBack(length, report);
      return;
    }
    if (!ChooseForm(options, length, report)) {
      return;
    }
  }
  auto stream = makeStream();
  WriteData(passes, stream, sink, leadBytes, options, report.array, report);
}

// The whole text as one block.
class TextInMemory final : public TextSource {
 public:
  explicit TextInMemory(std::string_view text) : m_text(text) {}
  bool Read(std::string_view& bytes) override {
    bytes = m_read ? std::string_view() : m_text;
    m_read = true;
    return true;
  }
  bool StartOver() override {
    m_read = false;
    return true;
  }
  [[nodiscard]] std::string Problem() const override { return {}; }

 private:
  std::string_view m_text;
  bool m_read = false;
};

// The code appended to a string.
class AppendedTo final : public CodeSink {
 public:
  explicit AppendedTo(std::string& code) : m_code(code) {}
  bool Write(std::string& code) override {
    m_code += code;
    code.clear();
    return true;
  }
  [[nodiscard]] std::string Problem() const override { return {}; }

 private:
  std::string& m_code;
};

}  // namespace

EmbedReport Embed(TextSource& source, CodeSink& sink, const LeadBytes& leadBytes,
                  const EmbeddingOptions& options) {
  EmbedReport report;
  report.fault = FaultOf(options, leadBytes);
  if (report.fault.kind != OptionsFault::Kind::kNone) {
    report.outcome = Outcome::kBadOptions;
    return report;
  }
  Passes passes(source, options, report);
  const ConversionOptions conversion = PieceOptions(options);
  if (!options.raw) {
    WriteInForm(passes, sink, leadBytes, options, report,
                [&] { return LiteralStream(leadBytes, conversion); });
    return report;
  }
  // The raw literal's delimiter goes out first and depends on the whole text. A text that
  // takes every short name is read more times to find it.
  RawDelimiterSearch search;
  for (bool known = false; !known; known = search.FinishPass()) {
    const bool read = passes.Read([&](std::string_view block) {
      search.Scan(block);
      return true;
    });
    if (!read) {
      return report;
    }
  }
  WriteInForm(passes, sink, leadBytes, options, report,
              [&] { return RawLiteralStream(leadBytes, conversion, search.Delimiter()); });
  return report;
}

EmbedReport EmbedText(std::string_view text, const LeadBytes& leadBytes,
                      const EmbeddingOptions& options, std::string& code) {
  TextInMemory source(text);
  AppendedTo sink(code);
  return Embed(source, sink, leadBytes, options);
}

}  // namespace quillet
