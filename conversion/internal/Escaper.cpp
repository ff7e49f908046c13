// Escaper: a measuring pass, then a writing pass into storage of the exact size. Both go
// through Step, which spells a byte from the rules' table and sends only the special bytes to
// StepSpecial: byte by byte, or from the marks of a vector finder through WalkMarks.
#include "internal/Escaper.h"

#include <cstring>
#include <new>

#include "internal/Sinks.h"
#include "internal/SourceCharacter.h"
#include "internal/StringStorage.h"
#include "vector/MarkWalk.h"

namespace quillet {

namespace {

// The path an Escaper of `rules` made now takes.
VectorPath PathOf(const LiteralRules& rules) {
  return VectorPathsTake(rules) ? ActiveVectorPath() : VectorPath::kScalar;
}

}  // namespace

Escaper::Escaper(const LiteralRules& rules) noexcept
    : m_rules(rules),
      m_scan(FinderRulesOf(rules), rules.Leads(), PathOf(rules)),
      m_marked(MarkedSpellingsOf(rules)),
      m_roomPerByte(rules.LongestSpelling() + 2 * kPieceBreak.size()) {}

template <bool kSplits, bool kPadded, class Sink>
inline void Escaper::PutInPiece(const char* spelling, std::size_t length, bool endsPiece,
                                State& state, Sink& sink) const {
  if constexpr (kSplits) {
    if (TakeIntoPiece(state.pieceLength, length, endsPiece, m_rules.Options().maxPiece)) {
      sink.Put(kPieceBreak.data(), kPieceBreak.size());
    }
  }
  if constexpr (kPadded) {
    sink.PutPadded(spelling, length);
  } else {
    sink.Put(spelling, length);
  }
}

template <bool kSplits, class Sink>
inline bool Escaper::Step(const unsigned char* bytes, std::size_t n, std::size_t& i, bool textEnds,
                          State& state, std::size_t& questionRunEnd, Sink& sink) const {
  const unsigned char byte = bytes[i];
  if (const std::uint8_t length = m_rules.LengthOf(byte); length != 0) {
    PutInPiece<kSplits, true>(m_rules.SpellingOf(byte).data(), length, false, state, sink);
    i += 1;
    return true;
  }
  return StepSpecial<kSplits>(bytes, n, i, textEnds, state, questionRunEnd, sink);
}

template <bool kSplits, class Sink>
bool Escaper::StepSpecial(const unsigned char* bytes, std::size_t n, std::size_t& i, bool textEnds,
                          State& state, std::size_t& questionRunEnd, Sink& sink) const {
  const unsigned char byte = bytes[i];
  const ByteRole special = m_rules.RoleOf(byte);
  if (special == ByteRole::kLeadByte || special == ByteRole::kCarriageReturn ||
      special == ByteRole::kLineFeed || special == ByteRole::kUtf8) {
    const SourceCharacter character = ReadSourceCharacter(special, bytes + i, n - i, textEnds);
    if (character.kind == SourceCharacter::Kind::kWait) {
      return false;
    }
    char buffer[kSpellingSize + 2];
    const CharacterSpelling spelled = SpellCharacter(m_rules, character, bytes + i, buffer);
    PutInPiece<kSplits>(spelled.text.data(), spelled.text.size(), spelled.endsPiece, state, sink);
    state.wroteUnescapedControl |= spelled.unescaped;
    i += character.length;
    return true;
  }
  if (special == ByteRole::kUnescapedControl) {
    PutInPiece<kSplits>(m_rules.SpellingOf(byte).data(), 1, false, state, sink);
    state.wroteUnescapedControl = true;
    i += 1;
    return true;
  }
  // A run of question marks, the one special byte left: the first ? of the run stays as it
  // is unless the run goes on from the text before.
  bool escape = i == 0 && state.afterQuestionMark;
  do {
    PutInPiece<kSplits>(escape ? "\\?" : "?", escape ? 2 : 1, false, state, sink);
    escape = true;
    i += 1;
  } while (i < n && bytes[i] == '?');
  questionRunEnd = i;
  return true;
}

template <bool kSplits, class Sink>
std::size_t Escaper::Walk(const unsigned char* bytes, std::size_t n, std::size_t blocks, Sink& sink,
                          State& state, std::size_t& questionRunEnd) const {
  // The open piece's length is the walk's while it runs, the step's while it steps.
  const auto step = [&](std::size_t at, Sink& stepSink, auto& pieces) {
    state.pieceLength = pieces.length;
    Step<kSplits>(bytes, n, at, true, state, questionRunEnd, stepSink);
    pieces.length = state.pieceLength;
    return at;
  };
  if constexpr (kSplits) {
    LimitedPieces pieces{state.pieceLength, m_rules.Options().maxPiece};
    const std::size_t walked = WalkMarks(m_scan, m_marked, bytes, blocks, sink, pieces, step);
    state.pieceLength = pieces.length;
    return walked;
  } else {
    UnlimitedPieces pieces;
    return WalkMarks(m_scan, m_marked, bytes, blocks, sink, pieces, step);
  }
}

template <bool kSplits>
Escaper::Measure Escaper::MeasureWith(std::string_view text, bool textEnds, std::size_t reserved,
                                      State state) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  // Wide enough for the largest growth of any text that fits in memory.
  Counter counter;
  std::size_t i = 0;
  std::size_t questionRunEnd = 0;
  if (const std::size_t blocks = VectorBlocks(n); blocks != 0 && UsesVectors()) {
    if (!kSplits && CountsGiveSize(m_rules, m_scan)) {
      const ByteScan::Count count = m_scan.CountGrowth(bytes, blocks);
      counter.size = count.resume + count.growth;
      i = count.resume;
    } else {
      i = Walk<kSplits>(bytes, n, blocks, counter, state, questionRunEnd);
    }
  }
  while (i < n && Step<kSplits>(bytes, n, i, textEnds, state, questionRunEnd, counter)) {
  }
  if (counter.size > std::string().max_size() - reserved) {
    throw std::bad_alloc();
  }
  return {i, static_cast<std::size_t>(counter.size)};
}

template <bool kSplits>
Escaper::Measure Escaper::WriteWith(std::string_view text, bool textEnds, bool padded, char* out,
                                    State& state) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  std::size_t questionRunEnd = 0;
  // Every character gives at least as many bytes as it has, so while a whole padded spelling's
  // worth of text is left, so is room to store a padded spelling in one go.
  const std::size_t paddedEnd = padded ? n : n >= kSpellingSize ? n - kSpellingSize + 1 : 0;
  PaddedWriter writer{out};
  if (const std::size_t blocks = VectorBlocks(n); blocks != 0 && UsesVectors()) {
    i = Walk<kSplits>(bytes, n, blocks, writer, state, questionRunEnd);
  }
  while (i < paddedEnd && Step<kSplits>(bytes, n, i, textEnds, state, questionRunEnd, writer)) {
  }
  ExactWriter exact{writer.out};
  while (i < n && i >= paddedEnd &&
         Step<kSplits>(bytes, n, i, textEnds, state, questionRunEnd, exact)) {
  }
  if (i != 0) {
    state.afterQuestionMark = questionRunEnd == i;
  }
  return {i, static_cast<std::size_t>(exact.out - out)};
}

Escaper::Measure Escaper::MeasureText(std::string_view text, bool textEnds, std::size_t reserved,
                                      const State& state) const {
  return m_rules.Options().maxPiece != 0 ? MeasureWith<true>(text, textEnds, reserved, state)
                                         : MeasureWith<false>(text, textEnds, reserved, state);
}

Escaper::State Escaper::Write(std::string_view text, char* out, State state) const {
  if (m_rules.Options().maxPiece != 0) {
    WriteWith<true>(text, true, false, out, state);
  } else {
    WriteWith<false>(text, true, false, out, state);
  }
  return state;
}

std::size_t Escaper::Append(std::string_view text, bool textEnds, std::string& out,
                            State& state) const {
  const std::size_t start = out.size();
  if (text.size() <= kMostUnmeasured) {
    std::size_t taken = 0;
    ResizeAndOverwrite(out, start + RoomFor(text.size()), [&](char* data, std::size_t) {
      const Measure written = m_rules.Options().maxPiece != 0
                                  ? WriteWith<true>(text, textEnds, true, data + start, state)
                                  : WriteWith<false>(text, textEnds, true, data + start, state);
      taken = written.sourceBytes;
      return start + written.escapedBytes;
    });
    return taken;
  }
  const Measure measure = MeasureText(text, textEnds, out.size(), state);
  const std::size_t size = start + measure.escapedBytes;
  // Every new byte is written once, so none is filled first (where the library allows it); the
  // size the storage is offered with may be its whole capacity (libstdc++ 12), so it is not used.
  ResizeAndOverwrite(out, size, [&](char* data, std::size_t) {
    state = Write(text.substr(0, measure.sourceBytes), data + start, state);
    return size;
  });
  return measure.sourceBytes;
}

}  // namespace quillet
