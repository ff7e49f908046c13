// Declaration: a literal or an array declared under a name (a C++ identifier), as Convert
// writes it: the lines before and after the data, and the check that follows it, made
// from how many code units the literal holds (CodeUnitCount), which DeclaredLength reads back
// from the literal as it is written. Used by Convert, and for the name by the CLI and the page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quillet/ConversionOptions.h"
#include "quillet/LeadBytes.h"
#include "quillet/LiteralDecoder.h"

namespace quillet {

// How many code units a literal holds, its terminator not counted, from the bytes it stands for
// (the text as UTF-8 with u, U and L), which come in pieces.
class CodeUnitCount {
 public:
  void Add(std::string_view value) noexcept;
  // With u, and with L where wchar_t is 16 bits, UTF-16 code units; with U, and L elsewhere,
  // code points; otherwise bytes.
  [[nodiscard]] std::uint64_t Units(LiteralPrefix prefix, bool wideIsUtf16) const noexcept;

 private:
  std::uint64_t m_bytes = 0;       // what an ordinary or u8 literal gives
  std::uint64_t m_codePoints = 0;  // of the UTF-8 that u, U and L give
  std::uint64_t m_past0xFFFF = 0;  // of those, the ones UTF-16 writes as two units
};

// The length of a literal, read back from the literal as it is written.
class DeclaredLength {
 public:
  explicit DeclaredLength(const LeadBytes& leadBytes) : m_decoder(leadBytes) {}

  // Reads the next bytes of the literal, from its first piece to its last, and gives the bytes
  // they stand for (the text as UTF-8 with u, U and L), valid until the next call.
  std::string_view Read(std::string_view literal);
  // False when what was read is no literal, which the decoder's problem then tells; else the
  // last of the bytes the literal stands for.
  bool Finish(std::string_view& value);
  [[nodiscard]] const LiteralDecoder::Problem& Problem() const { return m_decoder.GetProblem(); }

  // The code units of what was read.
  [[nodiscard]] const CodeUnitCount& Count() const noexcept { return m_count; }

 private:
  LiteralDecoder m_decoder;
  bool m_good = true;
  std::string m_decoded;
  CodeUnitCount m_count;
};

// How the data is declared: as a literal, or (when a compiler would refuse the literal) as a
// brace-initialised array of the same type and length.
struct Declaration {
  std::string name;
  bool view = false;  // a string view of the data, with its length, rather than the array
  LiteralPrefix prefix = LiteralPrefix::kNone;
  bool array = false;
  // Clang's -pedantic warning for a literal of more than 65,536 code units silenced around
  // this declaration alone (pushed before it, popped after it), so that a long text compiles
  // under -Werror as one literal and what includes it keeps every warning.
  bool quietLength = false;
  // When not 0, the array begins at a multiple of this many bytes (alignas), for data read
  // with vector instructions or by a graphics processor; a view has no array of its own.
  std::size_t alignment = 0;
  // A whole header rather than the declaration alone: a comment naming `file`, #pragma once,
  // the #include a view needs, and the declaration in `namespaceName` (a::b for nested ones)
  // and in `inlineNamespace` inside it, each left out when empty.
  bool header = false;
  std::string file;
  std::string namespaceName;
  std::string inlineNamespace;
};

// Why a declaration cannot take `name`, in a few words, empty when it can: it must be a C++
// identifier of ASCII letters, digits and underscores that is no keyword or alternative token of
// C++20.
[[nodiscard]] std::string NameProblem(std::string_view name);
// The same for a namespace, whose names may be nested (a::b::c), each judged as NameProblem
// judges a declaration's.
[[nodiscard]] std::string NamespaceProblem(std::string_view name);

// What comes before the literal, or the array's elements.
[[nodiscard]] std::string DeclarationOpening(const Declaration& declaration);
// What comes after them: the end of the declaration and a check that a compiler that reads the
// file in another encoding, or cuts it, fails instead of building other bytes.
[[nodiscard]] std::string DeclarationClosing(const Declaration& declaration,
                                             const CodeUnitCount& count);

// The first C++ standard that compiles the declaration: its form's, or its types' when later.
[[nodiscard]] unsigned StandardNeeded(const Declaration& declaration);

}  // namespace quillet
