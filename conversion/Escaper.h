// Escaper: the conversion done in one pass per text, from a table of what each byte becomes.
// Internal to the conversion module: MakeCppLiteral, MakeLiteral, EscapeForHtml and
// LiteralStream are built on it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ByteExpand.h"
#include "ByteScan.h"
#include "ConversionOptions.h"
#include "LeadBytes.h"

namespace quillet {

// Doing the chosen steps in one pass gives the bytes of doing them one after another with
// ReplaceAll, because no step inserts a byte that a later step replaces, and every inserted
// byte is ASCII, so the character boundaries of the text are kept.
//
// Most bytes are spelled from the table alone. The others are "special": a lead byte and a
// CR look at the next byte (and are held back when it has not come yet); a ? of the
// trigraph-safe form looks at the character before; a control byte copied raw, a lone LF
// that ends a piece, and the piece splits of a maximum piece length keep the State.
class Escaper {
 public:
  // The literal's body: the C++ steps and the chosen options (the quotes around the whole
  // are the caller's).
  Escaper(const LeadBytes& leadBytes, const ConversionOptions& options) noexcept;

  // The HTML steps alone, for EscapeForHtml.
  [[nodiscard]] static Escaper HtmlOnly(const LeadBytes& leadBytes) noexcept;

  // What the text converted so far leaves for the text that follows.
  struct State {
    std::size_t pieceLength = 0;     // bytes in the open piece, with a maximum piece length
    bool afterQuestionMark = false;  // the last character was a ?, with trigraph safety
    bool wroteRawControl = false;    // a control byte other than tab went out unescaped
  };

  struct Measure {
    std::size_t settled;      // how many bytes of the text are settled
    std::size_t escapedSize;  // the size of their escaped form
  };

  // Measures the escaped form of `text` written from `state`. When more text follows
  // (`textEnds` false), a last character that the next byte can change is not settled: a
  // lead byte, or a CR that may start a line break. Throws std::bad_alloc when the escaped
  // form could not be held in a string that already holds `reserved` bytes.
  [[nodiscard]] Measure MeasureText(std::string_view text, bool textEnds, std::size_t reserved,
                                    const State& state) const;

  // Writes the escaped form of `settled`, all of whose characters are settled, at `out`,
  // which has room for exactly its measured size `escapedSize`; returns the state after it.
  State Write(std::string_view settled, char* out, std::size_t escapedSize, State state) const;

  // Whether WriteAhead writes anything: where the writing pass is the expansion.
  [[nodiscard]] bool WritesAhead() const noexcept;

  struct Ahead {
    std::size_t settled;  // how many bytes of the text were written
    std::size_t written;  // the size of their escaped form
  };

  // Writes at `out`, with no measuring pass first, the escaped form of as much of `text` from
  // its start as surely fits in `room` bytes, in whole blocks; the rest, the text's last block
  // at least, is left to MeasureText and Write. Moves `state` on.
  Ahead WriteAhead(std::string_view text, char* out, std::size_t room, State& state) const;

  // Appends to `out` the escaped form of what `text` settles, from `state`, which it moves
  // on; returns how many bytes of `text` that is.
  std::size_t Append(std::string_view text, bool textEnds, std::string& out, State& state) const;

  // The longest spelling of one character inside a piece under these options: the smallest
  // maximum piece length that can be kept.
  [[nodiscard]] std::size_t LongestSpelling() const noexcept { return m_longestSpelling; }

 private:
  // A byte's spelling in the output, padded so that it can be stored in one go.
  static constexpr std::size_t kSpellingSize = 8;

  enum class Special : std::uint8_t {
    kNone,
    kLeadByte,        // with the next byte, one character
    kCarriageReturn,  // with a next LF, a line break
    kLineFeed,        // a lone LF that ends a piece
    kQuestionMark,    // \? after a ?
    kRawControl,      // copied as it is, and noted in the State
  };

  Escaper() noexcept = default;
  void SpellOctal(unsigned char byte) noexcept;
  void FindLongestSpelling() noexcept;
  // Takes the active vector path when the tables allow it: each byte's growth and what must
  // be looked at, from the spellings and the special bytes.
  void ChooseScan(const LeadBytes& leadBytes) noexcept;
  // Takes ByteExpand for the writing pass when the tables fit it.
  void ChooseExpansion(const LeadBytes& leadBytes) noexcept;
  template <bool kSplits>
  [[nodiscard]] bool UsesVectors() const noexcept {
    return !kSplits && m_scan.Path() != ScanPath::kScalar;
  }

  // Converts the first `blocks` blocks of the text through the vector path: the runs between
  // marked bytes whole, each marked byte through Step. Returns where the next character starts.
  template <class Sink>
  std::size_t WalkMarks(const unsigned char* bytes, std::size_t n, std::size_t blocks, State& state,
                        std::size_t& questionRunEnd, Sink& sink) const;

  // Converts the character (or, for question marks, the run of them) at bytes[i], moving `i`
  // past it; false when it is not settled. `questionRunEnd` is where the last run of
  // question marks ended. Measuring and writing both go through here, so they agree.
  template <bool kSplits, class Sink>
  bool Step(const unsigned char* bytes, std::size_t n, std::size_t& i, bool textEnds, State& state,
            std::size_t& questionRunEnd, Sink& sink) const;
  template <bool kSplits, class Sink>
  bool StepSpecial(const unsigned char* bytes, std::size_t n, std::size_t& i, bool textEnds,
                   State& state, std::size_t& questionRunEnd, Sink& sink) const;
  // Puts one character's spelling, closing the piece before it when it would not fit.
  template <bool kSplits, class Sink>
  void PutInPiece(const char* spelling, std::size_t length, bool endsPiece, State& state,
                  Sink& sink) const;

  template <bool kSplits>
  Measure MeasureWith(std::string_view text, bool textEnds, std::size_t reserved,
                      State state) const;
  template <bool kSplits>
  State WriteWith(std::string_view settled, char* out, State state) const;

  // The output length of each byte as a character of its own; 0 for the special bytes.
  std::array<std::uint8_t, 256> m_length{};
  std::array<std::array<char, kSpellingSize>, 256> m_spelling{};
  std::array<Special, 256> m_special{};
  // A lone CR (with the C++ steps): its spelling, and whether it ends the piece.
  std::array<char, kSpellingSize> m_loneCr{};
  std::uint8_t m_loneCrLength = 1;
  bool m_loneCrEndsPiece = false;
  bool m_loneCrIsRaw = true;
  // A lead byte that ends the text is spelled by m_spelling with this length (1 or 4).
  std::uint8_t m_loneLeadLength = 1;
  bool m_octalPairs = false;          // every double-byte character as two octal escapes
  bool m_octalControlTrails = false;  // those whose second byte is a control byte
  bool m_hasLeadBytes = false;
  std::size_t m_maxPiece = 0;
  std::size_t m_longestSpelling = 0;
  ByteScan m_scan{ScanRules{}, LeadBytes{}, ScanPath::kScalar};
  bool m_countsGrowth = false;  // measures by the scan's counts, without a walk
  // What the vector path writes for a marked byte, found by the byte and, from 256 up, by the
  // byte followed by LF, so that a line break needs no branch of its own: the padded
  // spelling, its length, and how many bytes of the text it takes; 0 for the special bytes
  // that go through Step.
  struct alignas(16) MarkedSpelling {  // sixteen bytes, so that an entry is found by a shift
    std::array<char, kSpellingSize> spelling;
    std::uint8_t length;
    std::uint8_t taken;
  };
  std::array<MarkedSpelling, 512> m_marked{};
  // The writing pass of the AVX-512 path, which replaces the walk of the marks.
  std::optional<ByteExpand> m_expand;
};

}  // namespace quillet
