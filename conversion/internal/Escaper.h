// Escaper: the conversion done in one pass per text under one LiteralRules. Internal to the
// conversion module: MakeCppLiteral, MakeLiteral, EscapeForHtml and LiteralStream are built
// on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "internal/LiteralRules.h"
#include "quillet/ConversionOptions.h"
#include "quillet/LeadBytes.h"
#include "quillet/Utf8.h"
#include "vector/ByteScan.h"
#include "vector/VectorTables.h"

namespace quillet {

// Doing the chosen steps in one pass gives the bytes of doing them one after another with
// ReplaceAll, because no step inserts a byte that a later step replaces, and every inserted
// byte is ASCII, so the character boundaries of the text are kept.
//
// The byte-at-a-time step is the plain statement of the rules. A vector path only finds the
// bytes that need the step (or counts their growth); the runs between them are copied whole.
class Escaper {
 public:
  explicit Escaper(const LiteralRules& rules) noexcept;
  Escaper(const LeadBytes& leadBytes, const ConversionOptions& options) noexcept
      : Escaper(LiteralRules(leadBytes, options)) {}

  // What the text converted so far leaves for the text that follows.
  struct State {
    std::size_t pieceLength = 0;         // bytes in the open piece, with a maximum piece length
    bool afterQuestionMark = false;      // the last character was a ?, with trigraph safety
    bool wroteUnescapedControl = false;  // a control byte other than tab went out unescaped
  };

  struct Measure {
    std::size_t sourceBytes;   // how many bytes of the text convert now
    std::size_t escapedBytes;  // the size of their escaped form
  };

  // Measures the escaped form of `text` written from `state`. When more text follows
  // (`textEnds` false), a last character that the next byte can change waits for it: a lead
  // byte, or a CR that may start a line break. Throws std::bad_alloc when the escaped form
  // could not be held in a string that already holds `reserved` bytes.
  [[nodiscard]] Measure MeasureText(std::string_view text, bool textEnds, std::size_t reserved,
                                    const State& state) const;

  // Writes the escaped form of `text`, as measured with the text ending there, at `out`,
  // which has room for exactly its measured size; returns the state after it.
  State Write(std::string_view text, char* out, State state) const;

  // Appends to `out` the escaped form of what `text` converts now, from `state`, which it
  // moves on; returns how many bytes of `text` that is. A text of up to kMostUnmeasured bytes
  // is written into room for its longest escaped form, with no measuring pass; a longer one is
  // measured first, so that the room is never many times the text.
  std::size_t Append(std::string_view text, bool textEnds, std::string& out, State& state) const;
  static constexpr std::size_t kMostUnmeasured = 256 * 1024;

  // The room that the escaped form of a text of `size` bytes can take at most: a character's
  // longest spelling, with a piece break before it and one inside it, for each byte, and what
  // the writers store past their last byte.
  [[nodiscard]] std::size_t RoomFor(std::size_t size) const noexcept {
    return size * m_roomPerByte + kRoomPastEnd;
  }

 private:
  [[nodiscard]] bool UsesVectors() const noexcept { return m_scan.Path() != VectorPath::kScalar; }

  // Converts the first `blocks` blocks of the text from the marks of the vector finder, the
  // special bytes through Step; returns where the first character after them starts.
  template <bool kSplits, class Sink>
  std::size_t Walk(const unsigned char* bytes, std::size_t n, std::size_t blocks, Sink& sink,
                   State& state, std::size_t& questionRunEnd) const;

  // Converts the character (or, for question marks, the run of them) at bytes[i], moving `i`
  // past it; false when it must wait for the next byte. `questionRunEnd` is where the last
  // run of question marks ended. Measuring and writing both go through here, so they agree.
  template <bool kSplits, class Sink>
  bool Step(const unsigned char* bytes, std::size_t n, std::size_t& i, bool textEnds, State& state,
            std::size_t& questionRunEnd, Sink& sink) const;
  template <bool kSplits, class Sink>
  bool StepSpecial(const unsigned char* bytes, std::size_t n, std::size_t& i, bool textEnds,
                   State& state, std::size_t& questionRunEnd, Sink& sink) const;
  // Puts one character's spelling, closing the piece before it when it would not fit; a
  // `padded` spelling may be stored whole.
  template <bool kSplits, bool kPadded = false, class Sink>
  void PutInPiece(const char* spelling, std::size_t length, bool endsPiece, State& state,
                  Sink& sink) const;

  template <bool kSplits>
  Measure MeasureWith(std::string_view text, bool textEnds, std::size_t reserved,
                      State state) const;
  // Writes what `text` settles at `out`, which has room for it, from `state`; returns how
  // many bytes of the text that is and how many were written. The writers store whole padded
  // spellings and whole blocks of runs, up to kRoomPastEnd bytes past the end, only while
  // `padded` (that many bytes of text are left, or the room is known to be there).
  template <bool kSplits>
  Measure WriteWith(std::string_view text, bool textEnds, bool padded, char* out,
                    State& state) const;
  static constexpr std::size_t kRoomPastEnd = 64 + kSpellingSize;

  LiteralRules m_rules;
  ByteScan m_scan;
  MarkedSpellings m_marked;
  std::size_t m_roomPerByte;  // of RoomFor: the rules' longest spelling and two piece breaks
};

}  // namespace quillet
