// Embedding: everything quillet-cli writes for a text, as one value: the literal or its raw
// form, bare or declared, for the compiler it must compile on. quillet-cli streams the same
// steps; EmbedText takes a whole text, for the page and the tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ConversionOptions.h"
#include "Declaration.h"
#include "LeadBytes.h"

namespace quillet {

// The compiler the output must compile on, and so the limits it keeps.
enum class CompilerTarget {
  kGnu,       // g++ and Clang without -pedantic: no limit
  kMsvc,      // no piece over 16,380 bytes (C2026)
  kMsvc2019,  // and no literal over 65,535 bytes with its terminator (C1091)
  kPortable,  // both, which also keeps Clang's -pedantic (65,536 code units) quiet
};

// "gnu", "msvc", "msvc2019", "portable": the names the options take, and back.
[[nodiscard]] const char* TargetName(CompilerTarget target);
[[nodiscard]] std::optional<CompilerTarget> TargetFromName(std::string_view name);

// The longest piece the target allows between its quotes, 0 for none.
inline constexpr std::size_t kMsvcMaxPiece = 16380;
// The most bytes a literal may take, its terminator included; 0 for no limit.
[[nodiscard]] std::size_t WholeLiteralLimit(CompilerTarget target);

struct EmbeddingOptions {
  ConversionOptions conversion;  // its maxPiece, when not 0, overrides the target's
  bool raw = false;              // raw string literal pieces rather than the ordinary literal
  std::string declareName;       // empty: the bare literal
  bool view = false;             // declared as a string view, not an array
  CompilerTarget target = CompilerTarget::kGnu;
  bool quietLength = false;  // see Declaration
};

// What --embed means: the options under which any bytes give a literal that every compiler
// takes without a diagnostic, under -Wall -Wextra -pedantic -Werror too, and reads as exactly
// those bytes whatever encoding it reads source in. Every byte at or above 0x80 and every
// control byte escaped, so the literal is pure ASCII; a piece a line, ended at any line break;
// no two question marks side by side, which compilers warn of as trigraphs; the target msvc,
// so no piece over its limit, unless one was given (`targetGiven`); and a declaration
// quiet about its length, which is the only way Clang's -pedantic takes a long literal. A line
// break rule given explicitly (`lineBreaksGiven`) is kept.
void TakeEmbedOptions(EmbeddingOptions& options, bool targetGiven, bool lineBreaksGiven);

// The declaration the options ask for, of a literal or of an array.
[[nodiscard]] Declaration DeclarationOf(const EmbeddingOptions& options, bool array);

// The conversion options with the target's piece limit, unless a limit was given.
[[nodiscard]] ConversionOptions PieceOptions(const EmbeddingOptions& options);

// Why `maxPiece` cannot be taken with the other options: no piece holds its longest escape.
[[nodiscard]] std::string MaxPieceProblem(std::size_t maxPiece, const EmbeddingOptions& options,
                                          const LeadBytes& leadBytes);

// Why the options cannot be taken, alone (a name that is no identifier) or together, in a few
// words; empty when they can.
[[nodiscard]] std::string OptionsProblem(const EmbeddingOptions& options,
                                         const LeadBytes& leadBytes);

// What the literal read back from the first writing says of its form: a literal, or an array
// and the warning that says why; or, when neither can be written, the problem.
struct DataForm {
  bool array = false;
  std::string warning;  // with array
  std::string problem;  // the options cannot write this text
};
// The literal holds `length`: whether it fits the target as one literal, and if not, how it is
// written instead.
[[nodiscard]] DataForm FormFor(const EmbeddingOptions& options, const DeclaredLength& length);

// The warning for a literal that holds a control byte, a lone LF or CR among them, unescaped:
// no compiler takes it.
inline constexpr char kUnescapedControlWarning[] =
    "warning: the literal holds a control byte (a lone LF or CR, or another) inside its quotes "
    "and will not compile; --escape-controls writes them as escapes, --line-breaks=any ends a "
    "line at a lone LF or CR";

// The text whole, as quillet-cli writes it with these options.
struct Embedding {
  int status = 0;       // 0 done; otherwise quillet-cli's exit status, 1 or 2
  std::string code;     // what goes to the output, with status 0
  std::string message;  // a warning with status 0, or why not; without "quillet-cli: "
};
[[nodiscard]] Embedding EmbedText(std::string_view text, const LeadBytes& leadBytes,
                                  const EmbeddingOptions& options);

}  // namespace quillet
