// Embedding: the targets and what the options mean together. The passes over the text are in
// EmbeddingPasses.
#include "Embedding.h"

#include "CppLiteral.h"
#include "RawLiteral.h"

namespace quillet {

// kGnu leaves the switch for the last return, which also answers for a value outside the enum.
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

// Takes each spelling from TargetName, so the two agree. The list is written out by hand: a new
// target must be added here as well as to the switch.
std::optional<CompilerTarget> TargetFromName(std::string_view name) {
  for (const CompilerTarget target : {CompilerTarget::kGnu, CompilerTarget::kMsvc,
                                      CompilerTarget::kMsvc2019, CompilerTarget::kPortable}) {
    if (name == TargetName(target)) {
      return target;
    }
  }
  return std::nullopt;
}

// Zero stands for no limit, and ReadsMoreThanOnce relies on that.
std::size_t WholeLiteralLimit(CompilerTarget target) {
  return target == CompilerTarget::kMsvc2019 || target == CompilerTarget::kPortable ? 65535 : 0;
}

// Overwrites the three conversion flags and quietLength whatever they held, but keeps a target or
// line breaks that the caller says were given. The prefix, the raw form and the piece limit are
// left alone, so this must run after the options are read and before they are checked.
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
          .quietLength = options.quietLength,
          .alignment = options.alignment};
}

// Stops at the first fault in the order name, view, piece.
OptionsFault FaultOf(const EmbeddingOptions& options, const LeadBytes& leadBytes) {
  OptionsFault fault;
  if (!options.declareName.empty()) {
    fault.nameProblem = NameProblem(options.declareName);
    if (!fault.nameProblem.empty()) {
      fault.kind = OptionsFault::Kind::kBadName;
      return fault;
    }
  }
  // A view is declared under the name, so it cannot be asked for without one.
  if (options.view && options.declareName.empty()) {
    fault.kind = OptionsFault::Kind::kViewWithoutName;
    return fault;
  }
  // Zero means that no limit was given, and there is then nothing to compare.
  fault.maxPiece = options.conversion.maxPiece;
  if (fault.maxPiece != 0) {
    fault.shortestPiece = ShortestPiece(options, leadBytes);
    if (fault.maxPiece < fault.shortestPiece) {
      fault.kind = OptionsFault::Kind::kPieceTooShort;
    }
  }
  return fault;
}

// FaultOf holds the limit against the minimum of the form that is asked for, since raw and
// ordinary literals have separate ones.
std::size_t ShortestPiece(const EmbeddingOptions& options, const LeadBytes& leadBytes) {
  return options.raw ? MinimumRawMaxPiece(options.conversion, leadBytes)
                     : MinimumMaxPiece(options.conversion, leadBytes);
}

bool ReadsMoreThanOnce(const EmbeddingOptions& options) {
  return options.raw || WholeLiteralLimit(options.target) != 0;
}

}  // namespace quillet
