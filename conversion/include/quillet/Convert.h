// Convert: everything quillet-cli and the page write for a text: the literal or its raw form,
// bare or declared, for the compiler it must compile on, made in as many passes over the text
// as that takes. Its reports hold facts; the front ends word them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quillet/CodePageText.h"
#include "quillet/ConversionOptions.h"
#include "quillet/Declaration.h"
#include "quillet/LeadBytes.h"

namespace quillet {

// The compiler the output must compile on, and so the limits it keeps (kCompilers says which).
enum class CompilerTarget { kGnu, kMsvc, kMsvc2019, kPortable };

// What a target's compilers hold a literal to.
struct CompilerFacts {
  CompilerTarget target;
  const char* name;          // as the options take it
  std::size_t pieceLimit;    // the most bytes between the quotes of a piece, 0 for no limit
  std::size_t literalLimit;  // the most bytes of a whole literal with its terminator, or 0
  bool sameWideEverywhere;   // whether an L array suits all of them: wchar_t is one size
  const char* compilers;     // which compilers these are, in a few words
};

// Every target, in the order of CompilerTarget: the one statement of the compilers' limits.
inline constexpr CompilerFacts kCompilers[] = {
    // g++ and Clang without -pedantic.
    {CompilerTarget::kGnu, "gnu", 0, 0, true, "g++ and Clang"},
    // MSVC refuses a piece over 16,380 bytes (C2026).
    {CompilerTarget::kMsvc, "msvc", 16380, 0, true, "MSVC"},
    // Visual Studio 2019 and before also refuse a literal over 65,535 bytes (C1091).
    {CompilerTarget::kMsvc2019, "msvc2019", 16380, 65535, true, "Visual Studio 2019 and before"},
    // Both, which also keeps Clang's -pedantic (65,536 code units) quiet; wchar_t is 2 bytes
    // on Windows and 4 elsewhere.
    {CompilerTarget::kPortable, "portable", 16380, 65535, false,
     "every compiler, Clang's -pedantic too"},
};
[[nodiscard]] constexpr const CompilerFacts& FactsOf(CompilerTarget target) noexcept {
  return kCompilers[static_cast<int>(target)];
}

// "gnu", "msvc", "msvc2019", "portable": the names the options take, and back.
[[nodiscard]] const char* TargetName(CompilerTarget target);
[[nodiscard]] std::optional<CompilerTarget> TargetFromName(std::string_view name);

// The most bytes a literal may take, its terminator included; 0 for no limit.
[[nodiscard]] std::size_t WholeLiteralLimit(CompilerTarget target);

struct CodeOptions {
  ConversionOptions conversion;  // its maxPiece, when not 0, overrides the target's
  bool raw = false;              // raw string literal pieces rather than the ordinary literal
  // Empty: the bare literal. The view, the quiet length and the alignment shape a declaration,
  // and without a name there is none to shape.
  std::string declareName = {};
  bool view = false;  // declared as a string view, not an array
  CompilerTarget target = CompilerTarget::kGnu;
  bool quietLength = false;   // see Declaration
  std::size_t alignment = 0;  // see Declaration
  // A whole header of the file `file`, in the namespaces given (see Declaration).
  bool header = false;
  std::string file = {};
  std::string namespaceName = {};
  std::string inlineNamespace = {};
};

// Whether the options copy a double-byte character only where the code page has it (with
// control bytes escaped, and in a raw literal), and so take lead bytes that know their
// characters (WithCharactersOf).
[[nodiscard]] bool AsksWhichPairsAreCharacters(const CodeOptions& options,
                                               const LeadBytes& leadBytes);

// The declaration the options ask for, of a literal or of an array.
[[nodiscard]] Declaration DeclarationOf(const CodeOptions& options, bool array);

// Why the options cannot be taken, alone (a name that is no identifier) or together.
struct OptionsFault {
  enum class Kind {
    kNone,
    kBadName,             // `nameProblem` says why
    kBadNamespace,        // `nameProblem` says why, of `namespaceName`
    kBadInlineNamespace,  // and of `inlineNamespace`
    kPieceTooShort,       // `maxPiece` holds less than `shortestPiece`, the longest escape
  };
  Kind kind = Kind::kNone;
  std::string nameProblem;
  std::size_t maxPiece = 0;
  std::size_t shortestPiece = 0;
};
[[nodiscard]] OptionsFault FaultOf(const CodeOptions& options, const LeadBytes& leadBytes);
// The least piece limit the options can keep: the longest spelling of one character.
[[nodiscard]] std::size_t ShortestPiece(const CodeOptions& options, const LeadBytes& leadBytes);

// Whether the text must be read more than once: a raw literal's delimiter, and whether the
// target takes the literal whole, depend on all of it.
[[nodiscard]] bool ReadsMoreThanOnce(const CodeOptions& options);

// The text a conversion reads, from its start to its end, as many times as the options need.
class TextSource {
 public:
  virtual ~TextSource() = default;
  // Sets `bytes` to the next bytes of the text, valid until the next call, empty at its end;
  // false when they cannot be read.
  virtual bool Read(std::string_view& bytes) = 0;
  // Goes back to the start of the text; false when it cannot.
  virtual bool StartOver() = 0;
  // Why reading failed, in a few words.
  [[nodiscard]] virtual std::string Problem() const = 0;
};

// Where a conversion's code goes, in order.
class CodeSink {
 public:
  virtual ~CodeSink() = default;
  // Takes the next code and leaves `code` empty; false when it cannot be written.
  virtual bool Write(std::string& code) = 0;
  // Why writing failed, in a few words.
  [[nodiscard]] virtual std::string Problem() const = 0;
};

// How a conversion ended, with the facts that its message gives.
struct ConvertReport {
  enum class Outcome {
    kWritten,        // all the code went to the sink
    kBadOptions,     // `fault`; nothing was read
    kReadFailed,     // the source's `problem`
    kWriteFailed,    // the sink's `problem`
    kNotUtf8,        // a prefixed literal's text: `problem` at byte `offset`
    kNotInCodePage,  // `invalidBytes` at byte `offset` are no character of `codePage`
    kChanged,        // a later pass read other bytes than the first
    kTooLong,        // `literalBytes` over the target's `limit`, and `noArray` says why no
                     // array stands for it instead
    kNotReadBack,    // the literal written does not decode: `problem` at `line`:`column`
  };
  // Why a literal too long for its target cannot be written as an array.
  enum class NoArray {
    kUndeclared,  // only a declaration can be an array
    kWide,        // wchar_t differs between compilers, so no one L array suits them all
  };
  Outcome outcome = Outcome::kWritten;
  OptionsFault fault;
  std::string problem;
  std::uint64_t offset = 0;
  std::string invalidBytes;
  unsigned codePage = 0;
  std::size_t line = 0;
  std::size_t column = 0;
  std::uint64_t literalBytes = 0;  // with its terminator
  std::size_t limit = 0;
  NoArray noArray = NoArray::kUndeclared;
  // With kWritten: the literal was over the target's limit and went out as an array, whose
  // `literalBytes` and `limit` are set.
  bool array = false;
  // With kWritten, not an array: a control byte, a lone LF or CR among them, stands in the
  // literal unescaped, and no compiler takes it.
  bool unescapedControl = false;
};

// Converts the text from `source` as the options ask and writes the code to `sink`, checking
// each pass over the text against the first. With a prefix, the text is UTF-8, or with
// `codePage`, the text of that code page, whose `leadBytes` these are, mapped to Unicode.
[[nodiscard]] ConvertReport Convert(TextSource& source, CodeSink& sink, const LeadBytes& leadBytes,
                                    const CodeOptions& options,
                                    CodePageReading* codePage = nullptr);

// The same for a whole text, the code appended to `code`.
[[nodiscard]] ConvertReport ConvertText(std::string_view text, const LeadBytes& leadBytes,
                                        const CodeOptions& options, std::string& code,
                                        CodePageReading* codePage = nullptr);

}  // namespace quillet
