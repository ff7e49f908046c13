// Embedding: the whole text goes through the same steps as quillet-cli's stream: checked,
// converted, read back for its length, and when the target refuses it as one literal, read
// back once more into an array.
#include "Embedding.h"

#include "ArrayElements.h"
#include "CppLiteral.h"
#include "LiteralStream.h"
#include "RawLiteral.h"
#include "Utf8.h"
#include "internal/Concatenated.h"

namespace quillet {

const char* TargetName(CompilerTarget target) {
  switch (target) {
    case CompilerTarget::kGnu:
      break;
    case CompilerTarget::kMsvc:
      return "msvc";
    case CompilerTarget::kMsvc2019:
      return "msvc2019";
    case CompilerTarget::kPortable:
      return "portable";
  }
  return "gnu";
}

std::optional<CompilerTarget> TargetFromName(std::string_view name) {
  for (const CompilerTarget target : {CompilerTarget::kGnu, CompilerTarget::kMsvc,
                                      CompilerTarget::kMsvc2019, CompilerTarget::kPortable}) {
    if (name == TargetName(target)) {
      return target;
    }
  }
  return std::nullopt;
}

std::size_t WholeLiteralLimit(CompilerTarget target) {
  return target == CompilerTarget::kMsvc2019 || target == CompilerTarget::kPortable ? 65535 : 0;
}

void TakeEmbedOptions(EmbeddingOptions& options, bool targetGiven, bool lineBreaksGiven) {
  ConversionOptions& conversion = options.conversion;
  conversion.ascii = true;
  conversion.escapeControls = true;
  conversion.trigraphSafe = true;
  if (!lineBreaksGiven) {
    conversion.lineBreaks = LineBreaks::kAny;
  }
  if (!targetGiven) {
    options.target = CompilerTarget::kMsvc;
  }
  options.quietLength = true;
}

Declaration DeclarationOf(const EmbeddingOptions& options, bool array) {
  return {.name = options.declareName,
          .view = options.view,
          .prefix = options.conversion.prefix,
          .array = array,
          .quietLength = options.quietLength};
}

ConversionOptions PieceOptions(const EmbeddingOptions& options) {
  ConversionOptions conversion = options.conversion;
  if (conversion.maxPiece == 0 && options.target != CompilerTarget::kGnu) {
    conversion.maxPiece = kMsvcMaxPiece;
  }
  return conversion;
}

std::string MaxPieceProblem(std::size_t maxPiece, const EmbeddingOptions& options,
                            const LeadBytes& leadBytes) {
  const std::size_t minimum = options.raw ? MinimumRawMaxPiece(options.conversion, leadBytes)
                                          : MinimumMaxPiece(options.conversion, leadBytes);
  if (maxPiece >= minimum) {
    return {};
  }
  return "--max-piece=" + std::to_string(maxPiece) +
         " is too small: with these options a piece must hold " + std::to_string(minimum) +
         " bytes, the longest escape";
}

std::string OptionsProblem(const EmbeddingOptions& options, const LeadBytes& leadBytes) {
  if (!options.declareName.empty()) {
    if (std::string problem = NameProblem(options.declareName); !problem.empty()) {
      return "--declare: " + problem;
    }
  }
  if (options.view && options.declareName.empty()) {
    return "--view requires --declare";  // as the command line says it
  }
  const std::size_t maxPiece = options.conversion.maxPiece;
  return maxPiece == 0 ? std::string() : MaxPieceProblem(maxPiece, options, leadBytes);
}

namespace {

// 65535 as 65,535.
std::string Grouped(std::uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) {
      grouped.push_back(',');
    }
    grouped.push_back(digits[i]);
  }
  return grouped;
}

}  // namespace

DataForm FormFor(const EmbeddingOptions& options, const DeclaredLength& length) {
  const std::size_t limit = WholeLiteralLimit(options.target);
  const LiteralPrefix prefix = options.conversion.prefix;
  const std::uint64_t bytes = (length.Units(prefix, true) + 1) * EncodingOf(prefix).unitBytes;
  DataForm form;
  if (limit == 0 || bytes <= limit) {
    return form;
  }
  const std::string over = Concatenated(
      {"--target=", TargetName(options.target), ": the literal would take ", Grouped(bytes),
       " bytes with its terminator, over the ", Grouped(limit), " its compiler takes"});
  if (options.declareName.empty()) {
    form.problem = over + "; --declare=NAME writes it as an array";
  } else if (prefix == LiteralPrefix::kWide && options.target == CompilerTarget::kPortable) {
    form.problem = over +
                   ", and no one array holds an L text for every compiler (wchar_t is 16 bits "
                   "on Windows, 32 elsewhere); --prefix=u or U, or --target=msvc2019, writes "
                   "it as an array";
  } else {
    form.array = true;
    form.warning = Concatenated({"warning: ", over, ": ", options.declareName,
                                 " is written as an array, which compiles more slowly"});
  }
  return form;
}

namespace {

// The literal whole, and whether a control byte stands in it unescaped.
std::string WholeLiteral(std::string_view text, const LeadBytes& leadBytes,
                         const EmbeddingOptions& options, bool& unescapedControl) {
  const ConversionOptions conversion = PieceOptions(options);
  if (options.raw) {
    return MakeRawLiteral(text, conversion, leadBytes);
  }
  LiteralStream stream(leadBytes, conversion);
  std::string literal;
  stream.Convert(text, literal);
  stream.Finish(literal);
  unescapedControl = stream.WroteUnescapedControl();
  return literal;
}

}  // namespace

Embedding EmbedText(std::string_view text, const LeadBytes& leadBytes,
                    const EmbeddingOptions& options) {
  Embedding result;
  const auto failed = [&](int status, std::string message) {
    result.status = status;
    result.message = std::move(message);
    return result;
  };
  if (std::string problem = OptionsProblem(options, leadBytes); !problem.empty()) {
    return failed(2, std::move(problem));
  }
  if (options.conversion.prefix != LiteralPrefix::kNone) {
    Utf8Check check;
    if (!check.Feed(text) || !check.Finish()) {
      return failed(1, Concatenated({"at byte offset ", std::to_string(check.InvalidAt()), ": ",
                                     check.Problem(), "; --prefix reads the text as UTF-8"}));
    }
  }
  bool unescapedControl = false;
  std::string literal = WholeLiteral(text, leadBytes, options, unescapedControl);
  result.message = unescapedControl ? kUnescapedControlWarning : "";
  const bool declared = !options.declareName.empty();
  if (!declared && WholeLiteralLimit(options.target) == 0) {
    result.code = std::move(literal);
    return result;
  }
  DeclaredLength length(leadBytes);
  const std::string value(length.Read(literal));
  std::string_view last;
  if (!length.Finish(last)) {
    return failed(1, "internal error: the literal written does not read back");
  }
  DataForm form = FormFor(options, length);
  if (!form.problem.empty()) {
    return failed(2, std::move(form.problem));
  }
  if (!declared) {
    result.code = std::move(literal);
    return result;
  }
  const Declaration declaration = DeclarationOf(options, form.array);
  result.code = DeclarationOpening(declaration);
  if (form.array) {
    ArrayElements elements(options.conversion.prefix, true);
    elements.Put(value, result.code);
    elements.Put(last, result.code);
    elements.Finish(result.code);
    result.message = std::move(form.warning);
  } else {
    result.code += literal;
  }
  result.code += DeclarationClosing(declaration, length);
  return result;
}

}  // namespace quillet
