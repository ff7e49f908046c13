// Convert: the targets and what the options mean together. The passes over the text are in
// ConvertPasses.
#include "quillet/Convert.h"

#include "internal/RawLiteral.h"
#include "quillet/CppLiteral.h"

namespace quillet {

// Each entry's target, read as a number, must equal its index, so that the table can be indexed by
// target. An entry added or moved out of step with the enum stops the build here.
static_assert(
    [] {
      for (std::size_t k = 0; k < std::size(kCompilers); ++k) {
        if (static_cast<std::size_t>(kCompilers[k].target) != k) {
          return false;
        }
      }
      return true;
    }(),
    "the compilers' facts are in the order of their targets");

const char* TargetName(CompilerTarget target) { return FactsOf(target).name; }

// The names come from kCompilers itself, so a compiler added to that table is found with no change
// here. The match is exact, case included.
std::optional<CompilerTarget> TargetFromName(std::string_view name) {
  for (const CompilerFacts& facts : kCompilers) {
    if (name == facts.name) {
      return facts.target;
    }
  }
  return std::nullopt;
}

// Zero means that the target sets no limit; Convert then skips the counting pass.
std::size_t WholeLiteralLimit(CompilerTarget target) { return FactsOf(target).literalLimit; }

// The answer is no as soon as control bytes stay as they are, everything is written in ASCII, the
// prefix has its text read as UTF-8, or the code page has no lead bytes.
bool AsksWhichPairsAreCharacters(const CodeOptions& options, const LeadBytes& leadBytes) {
  const ConversionOptions& conversion = options.conversion;
  // A raw literal's escaped pieces escape control bytes always.
  return (conversion.escapeControls || options.raw) && !conversion.ascii &&
         !EncodingOf(conversion.prefix).readsUtf8 && leadBytes.HasLeadBytes();
}

// The options alone cannot settle `array`: it depends on the size counted from the text, so the
// caller passes it.
Declaration DeclarationOf(const CodeOptions& options, bool array) {
  return {.name = options.declareName,
          .view = options.view,
          .prefix = options.conversion.prefix,
          .array = array,
          .quietLength = options.quietLength,
          .alignment = options.alignment,
          .header = options.header,
          .file = options.file,
          .namespaceName = options.namespaceName,
          .inlineNamespace = options.inlineNamespace};
}

// Gives the first fault found, and Convert refuses to read the source unless the kind is still
// kNone. An empty name means that none was asked for and is not a fault.
OptionsFault FaultOf(const CodeOptions& options, const LeadBytes& leadBytes) {
  OptionsFault fault;
  if (!options.declareName.empty()) {
    fault.nameProblem = NameProblem(options.declareName);
    if (!fault.nameProblem.empty()) {
      fault.kind = OptionsFault::Kind::kBadName;
      return fault;
    }
  }
  if (!options.namespaceName.empty()) {
    fault.nameProblem = NamespaceProblem(options.namespaceName);
    if (!fault.nameProblem.empty()) {
      fault.kind = OptionsFault::Kind::kBadNamespace;
      return fault;
    }
  }
  // Unlike the outer namespace, which may be nested as in a::b, this must be a single identifier.
  if (!options.inlineNamespace.empty()) {
    fault.nameProblem = NameProblem(options.inlineNamespace);
    if (!fault.nameProblem.empty()) {
      fault.kind = OptionsFault::Kind::kBadInlineNamespace;
      return fault;
    }
  }
  // Zero means that no limit was given. A limit equal to the shortest piece passes: with a
  // shortest piece of 12, 12 is accepted and 11 refused.
  fault.maxPiece = options.conversion.maxPiece;
  if (fault.maxPiece != 0) {
    fault.shortestPiece = ShortestPiece(options, leadBytes);
    if (fault.maxPiece < fault.shortestPiece) {
      fault.kind = OptionsFault::Kind::kPieceTooShort;
    }
  }
  return fault;
}

std::size_t ShortestPiece(const CodeOptions& options, const LeadBytes& leadBytes) {
  return options.raw ? MinimumRawMaxPiece(options.conversion, leadBytes)
                     : MinimumMaxPiece(options.conversion, leadBytes);
}

// A raw literal needs its delimiter before its text, and a limit needs the size before the form is
// chosen. Passes compares fingerprints only when this is true, so a new reason for a second pass
// belongs here too.
bool ReadsMoreThanOnce(const CodeOptions& options) {
  return options.raw || WholeLiteralLimit(options.target) != 0;
}

}  // namespace quillet
