// ConvertPasses: the text read through as often as its form needs. When the target limits the
// whole literal, a pass counts its code units from the text's value, to choose between the
// literal and the array; a raw literal's delimiter is found next, in as many passes as it
// takes; the last pass writes the literal, or the array. The first pass checks that a prefixed
// literal's text is UTF-8, and every later pass that it read the same bytes. A code page's
// text is mapped to UTF-8 as it is read, in every pass, so the passes see only UTF-8.
#include <optional>
#include <utility>

#include "internal/ArrayElements.h"
#include "internal/Fingerprint.h"
#include "internal/InMemory.h"
#include "internal/LiteralStream.h"
#include "internal/LiteralValue.h"
#include "internal/RawDelimiter.h"
#include "internal/RawLiteral.h"
#include "quillet/Convert.h"
#include "quillet/Utf8.h"

namespace quillet {

namespace {

using Outcome = ConvertReport::Outcome;

// The conversion options with the target's piece limit, unless a limit was given.
ConversionOptions PieceOptions(const CodeOptions& options) {
  ConversionOptions conversion = options.conversion;
  if (conversion.maxPiece == 0) {
    conversion.maxPiece = FactsOf(options.target).pieceLimit;
  }
  return conversion;
}

// The passes over the source, and how they ended when they failed.
class Passes {
 public:
  Passes(TextSource& source, const CodeOptions& options, const LeadBytes& leadBytes,
         CodePageReading* codePage, ConvertReport& report)
      : m_source(source),
        m_report(report),
        m_leadBytes(leadBytes),
        m_codePage(EncodingOf(options.conversion.prefix).readsUtf8 ? codePage : nullptr),
        m_checksUtf8(EncodingOf(options.conversion.prefix).readsUtf8 && m_codePage == nullptr),
        m_readsAgain(ReadsMoreThanOnce(options)) {}

  // Reads the text from its start to its end, giving each block to `take`; false, with the
  // report saying why, when it cannot be read, is not UTF-8 or its code page's, is not what
  // the first pass read, or when `take` fails (and sets the report itself).
  template <class Take>
  bool Read(Take take) {
    if (m_passes++ != 0 && !m_source.StartOver()) {
      return Failed(Outcome::kReadFailed, m_source.Problem());
    }
    const bool checksUtf8 = m_checksUtf8 && m_passes == 1;
    Utf8Check utf8;
    Fingerprint read;
    const auto give = [&](std::string_view block) {
      if (checksUtf8 && !utf8.Feed(block)) {
        return NotUtf8(utf8);
      }
      if (m_readsAgain) {
        read.Add(block.data(), block.size());
      }
      return take(block);
    };
    std::optional<CodePageToUtf8> mapped;
    std::string mappedBlock;
    if (m_codePage != nullptr) {
      mapped.emplace(*m_codePage, m_leadBytes);
    }
    std::string_view block;
    for (;;) {
      if (!m_source.Read(block)) {
        return Failed(Outcome::kReadFailed, m_source.Problem());
      }
      if (block.empty()) {
        break;
      }
      if (mapped) {
        mappedBlock.clear();
        if (!mapped->Feed(block, mappedBlock)) {
          return NotInCodePage(*mapped);
        }
        block = mappedBlock;
      }
      if (!give(block)) {
        return false;
      }
    }
    if (mapped) {
      mappedBlock.clear();
      if (!mapped->Finish(mappedBlock)) {
        return NotInCodePage(*mapped);
      }
      if (!mappedBlock.empty() && !give(mappedBlock)) {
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
  bool NotInCodePage(const CodePageToUtf8& mapped) {
    m_report.offset = mapped.InvalidAt();
    m_report.invalidBytes = mapped.InvalidBytes();
    m_report.codePage = m_codePage->CodePage();
    return Failed(Outcome::kNotInCodePage, {});
  }

  TextSource& m_source;
  ConvertReport& m_report;
  const LeadBytes& m_leadBytes;
  CodePageReading* m_codePage;  // with a prefix: the text is this code page's, not UTF-8
  bool m_checksUtf8;
  bool m_readsAgain;
  int m_passes = 0;
  std::optional<std::uint64_t> m_first;  // the fingerprint of the first pass
};

bool NotReadBack(const DeclaredLength& length, ConvertReport& report) {
  const LiteralDecoder::Problem& problem = length.Problem();
  report.outcome = Outcome::kNotReadBack;
  report.problem = problem.what;
  report.line = problem.line;
  report.column = problem.column;
  return false;
}

// Writes what is in `out` to the sink, which leaves it empty.
bool WriteOut(Passes& passes, CodeSink& sink, std::string& out) {
  return sink.Write(out) || passes.Failed(Outcome::kWriteFailed, sink.Problem());
}

// A pass of the text through `stream`, a literal's or the value's: what it gives for each
// block, and at the end, goes to `take`, which adds to `out`, and `out` is written after each
// block, and left to be closed at the end.
template <class Stream, class Take>
bool WritePass(Passes& passes, Stream& stream, CodeSink& sink, std::string& out, Take take) {
  std::string bytes;
  const bool read = passes.Read([&](std::string_view block) {
    stream.Convert(block, bytes);
    take(bytes);
    bytes.clear();
    return WriteOut(passes, sink, out);
  });
  if (!read) {
    return false;
  }
  stream.Finish(bytes);
  take(bytes);
  return true;
}

// Writes the literal that the stream makes of the text, inside the declaration when one is
// asked for, whose check counts what the literal reads back as.
template <class Stream>
void WriteLiteral(Passes& passes, Stream& stream, CodeSink& sink, const LeadBytes& leadBytes,
                  const CodeOptions& options, ConvertReport& report) {
  const bool declared = !options.declareName.empty();
  const Declaration declaration = DeclarationOf(options, false);
  std::string out = declared ? DeclarationOpening(declaration) : std::string();
  DeclaredLength length(leadBytes);
  const bool written = WritePass(passes, stream, sink, out, [&](const std::string& literal) {
    if (declared) {
      length.Read(literal);
    }
    out += literal;
  });
  if (!written) {
    return;
  }
  if (declared) {
    std::string_view last;
    if (!length.Finish(last)) {
      NotReadBack(length, report);
      return;
    }
    out += DeclarationClosing(declaration, length.Count());
  }
  if (!WriteOut(passes, sink, out)) {
    return;
  }
  if constexpr (requires { stream.WroteUnescapedControl(); }) {
    report.unescapedControl = stream.WroteUnescapedControl();
  }
}

// Writes the declaration of the array that stands for the literal, its elements made from the
// text's value.
void WriteArray(Passes& passes, CodeSink& sink, const LeadBytes& leadBytes,
                const CodeOptions& options) {
  const Declaration declaration = DeclarationOf(options, true);
  std::string out = DeclarationOpening(declaration);
  LiteralValue value(leadBytes, options.conversion, options.raw);
  CodeUnitCount count;
  ArrayElements elements(options.conversion.prefix, true);
  const bool written = WritePass(passes, value, sink, out, [&](const std::string& bytes) {
    count.Add(bytes);
    elements.Put(bytes, out);
  });
  if (written) {
    elements.Finish(out);
    out += DeclarationClosing(declaration, count);
    WriteOut(passes, sink, out);
  }
}

// Counts the code units of the literal that the text gives, in a pass of its own.
bool CountUnits(Passes& passes, const LeadBytes& leadBytes, const CodeOptions& options,
                CodeUnitCount& count) {
  LiteralValue value(leadBytes, options.conversion, options.raw);
  std::string bytes;
  const bool read = passes.Read([&](std::string_view block) {
    value.Convert(block, bytes);
    count.Add(bytes);
    bytes.clear();
    return true;
  });
  if (read) {
    value.Finish(bytes);
    count.Add(bytes);
  }
  return read;
}

// Whether the literal of `count` goes out as one, as an array, or not at all.
bool ChooseForm(const CodeOptions& options, const CodeUnitCount& count, ConvertReport& report) {
  const LiteralPrefix prefix = options.conversion.prefix;
  report.limit = WholeLiteralLimit(options.target);
  report.literalBytes = (count.Units(prefix, true) + 1) * EncodingOf(prefix).unitBytes;
  if (report.literalBytes <= report.limit) {
    return true;
  }
  if (options.declareName.empty()) {
    report.noArray = ConvertReport::NoArray::kUndeclared;
  } else if (EncodingOf(prefix).unit == CodeUnit::kWide &&
             !FactsOf(options.target).sameWideEverywhere) {
    report.noArray = ConvertReport::NoArray::kWide;
  } else {
    report.array = true;
    return true;
  }
  report.outcome = Outcome::kTooLong;
  return false;
}

}  // namespace

ConvertReport Convert(TextSource& source, CodeSink& sink, const LeadBytes& leadBytes,
                      const CodeOptions& options, CodePageReading* codePage) {
  ConvertReport report;
  report.fault = FaultOf(options, leadBytes);
  if (report.fault.kind != OptionsFault::Kind::kNone) {
    report.outcome = Outcome::kBadOptions;
    return report;
  }
  Passes passes(source, options, leadBytes, codePage, report);
  if (WholeLiteralLimit(options.target) != 0) {
    CodeUnitCount count;
    if (!CountUnits(passes, leadBytes, options, count) || !ChooseForm(options, count, report)) {
      return report;
    }
    if (report.array) {
      WriteArray(passes, sink, leadBytes, options);
      return report;
    }
  }
  const ConversionOptions conversion = PieceOptions(options);
  if (!options.raw) {
    LiteralStream stream(leadBytes, conversion);
    WriteLiteral(passes, stream, sink, leadBytes, options, report);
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
  RawLiteralStream stream(leadBytes, conversion, search.Delimiter());
  WriteLiteral(passes, stream, sink, leadBytes, options, report);
  return report;
}

ConvertReport ConvertText(std::string_view text, const LeadBytes& leadBytes,
                          const CodeOptions& options, std::string& code,
                          CodePageReading* codePage) {
  TextInMemory source(text);
  AppendedTo sink(code);
  return Convert(source, sink, leadBytes, options, codePage);
}

}  // namespace quillet
