// Escaper: a measuring pass, then a writing pass into storage of the exact size. Both walk
// the text through Step, which spells a byte from the table and sends only the special bytes
// to StepSpecial; on the AVX-512 path ByteExpand writes the blocks instead.
#include "Escaper.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace quillet {

namespace {

// A line break of the source closes the quoted piece and opens the next one.
constexpr std::string_view kEscapedLineBreak = "\\r\\n\"\r\n\"";
// What follows the escape of a line break, or splits a piece that would be too long.
constexpr std::string_view kPieceBreak = "\"\r\n\"";
constexpr std::string_view kEscapedLoneLineFeed = "\\n\"\r\n\"";

constexpr bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The named escapes of C++; 0 where a control byte has none.
constexpr char NamedEscape(unsigned char byte) {
  switch (byte) {
    case '\a':
      return 'a';
    case '\b':
      return 'b';
    case '\t':
      return 't';
    case '\n':
      return 'n';
    case '\v':
      return 'v';
    case '\f':
      return 'f';
    case '\r':
      return 'r';
    default:
      return 0;
  }
}

// Three octal digits, so that a digit after the escape is never taken into it.
void PutOctal(unsigned char byte, char* out) {
  out[0] = '\\';
  out[1] = static_cast<char>('0' + (byte >> 6));
  out[2] = static_cast<char>('0' + ((byte >> 3) & 7));
  out[3] = static_cast<char>('0' + (byte & 7));
}

// Counts the bytes of the escaped form.
struct Counter {
  std::uint64_t size = 0;
  void PutPadded(const char*, std::size_t length) { size += length; }
  void Put(const char*, std::size_t length) { size += length; }
  void PutRun(const unsigned char*, std::size_t length) { size += length; }
};

// Stores whole padded spellings: only while at least kSpellingSize bytes of room are left.
struct PaddedWriter {
  char* out;
  void PutPadded(const char* spelling, std::size_t length) {
    std::memcpy(out, spelling, 8);
    out += length;
  }
  void Put(const char* spelling, std::size_t length) {
    std::memcpy(out, spelling, length);
    out += length;
  }
  // Copies a run of bytes that need nothing, which lies inside one block, as the whole 64
  // bytes from its start (what comes next is written over the rest): no branch on its length.
  // Only while the text has a block more after the run's block, and so the output room.
  void PutRun(const unsigned char* run, std::size_t length) {
    for (std::size_t at = 0; at < ByteScan::kBlockSize; at += 16) {
      std::memcpy(out + at, run + at, 16);
    }
    out += length;
  }
};

// The blocks of a text of `size` bytes that the vector path takes: as many as leave a block
// after them, for the runs copied whole blocks at a time and the look at the next byte.
std::size_t VectorBlocks(std::size_t size) {
  static_assert(ByteExpand::kBlockSize == ByteScan::kBlockSize, "both write the same blocks");
  constexpr std::size_t kRoomAfter = ByteScan::kBlockSize;
  return size > kRoomAfter ? (size - kRoomAfter) / ByteScan::kBlockSize : 0;
}

struct ExactWriter {
  char* out;
  void PutPadded(const char* spelling, std::size_t length) { Put(spelling, length); }
  void Put(const char* spelling, std::size_t length) {
    std::memcpy(out, spelling, length);
    out += length;
  }
};

}  // namespace

Escaper::Escaper(const LeadBytes& leadBytes, const ConversionOptions& options) noexcept {
  const auto spell = [this](unsigned char byte, std::string_view spelling) {
    m_length[byte] = static_cast<std::uint8_t>(spelling.size());
    std::memcpy(m_spelling[byte].data(), spelling.data(), spelling.size());
  };
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    m_spelling[byte][0] = static_cast<char>(byte);
    m_length[byte] = 1;
    if (options.ascii && byte >= 0x80) {
      SpellOctal(byte);
    }
    if (IsControl(byte) && byte != '\r' && byte != '\n') {
      if (options.escapeControls) {
        if (const char name = NamedEscape(byte); name != 0) {
          const char escape[2] = {'\\', name};
          spell(byte, {escape, 2});
        } else {
          SpellOctal(byte);
        }
      } else if (byte != '\t') {
        m_special[byte] = Special::kRawControl;
      }
    }
  }
  spell('\\', "\\\\");
  spell('"', "\\\"");
  if (options.doublePercent) {
    spell('%', "%%");
  }
  if (options.html) {
    spell('&', "&amp;");
    spell('<', "&lt;");
    spell('>', "&gt;");
  }
  if (options.trigraphSafe) {
    m_special['?'] = Special::kQuestionMark;
  }

  if (options.lineBreaks == LineBreaks::kAny) {
    m_special['\n'] = Special::kLineFeed;
    std::memcpy(m_loneCr.data(), "\\r", 2);
    m_loneCrLength = 2;
    m_loneCrEndsPiece = true;
    m_loneCrIsRaw = false;
  } else if (options.escapeControls) {
    spell('\n', "\\n");
    std::memcpy(m_loneCr.data(), "\\r", 2);
    m_loneCrLength = 2;
    m_loneCrIsRaw = false;
  } else {
    m_special['\n'] = Special::kRawControl;
    m_loneCr[0] = '\r';
  }
  m_special['\r'] = Special::kCarriageReturn;

  m_hasLeadBytes = leadBytes.HasLeadBytes();
  m_octalPairs = options.ascii;
  m_octalControlTrails = options.escapeControls;
  m_loneLeadLength = options.ascii || options.escapeControls ? 4 : 1;
  for (unsigned value = 0x80; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    if (leadBytes.IsLeadByte(byte)) {
      m_special[byte] = Special::kLeadByte;
      if (m_loneLeadLength == 4) {
        SpellOctal(byte);
      }
    }
  }
  for (unsigned value = 0; value < 256; ++value) {
    if (m_special[value] != Special::kNone) {
      m_length[value] = 0;
    }
  }
  m_maxPiece = options.maxPiece;
  FindLongestSpelling();
  ChooseScan(leadBytes);
}

Escaper Escaper::HtmlOnly(const LeadBytes& leadBytes) noexcept {
  Escaper escaper;
  for (unsigned value = 0; value < 256; ++value) {
    escaper.m_length[value] = 1;
    escaper.m_spelling[value][0] = static_cast<char>(value);
    if (leadBytes.IsLeadByte(static_cast<unsigned char>(value))) {
      escaper.m_special[value] = Special::kLeadByte;
      escaper.m_length[value] = 0;
    }
  }
  const auto spell = [&escaper](unsigned char byte, std::string_view spelling) {
    escaper.m_length[byte] = static_cast<std::uint8_t>(spelling.size());
    std::memcpy(escaper.m_spelling[byte].data(), spelling.data(), spelling.size());
  };
  spell('&', "&amp;");
  spell('<', "&lt;");
  spell('>', "&gt;");
  escaper.m_hasLeadBytes = leadBytes.HasLeadBytes();
  escaper.FindLongestSpelling();
  escaper.ChooseScan(leadBytes);
  return escaper;
}

void Escaper::ChooseScan(const LeadBytes& leadBytes) noexcept {
  // The vector path copies double-byte characters as they are and knows nothing of pieces.
  const bool copiesCharacters = !m_hasLeadBytes || (!m_octalPairs && !m_octalControlTrails);
  if (m_maxPiece != 0 || !copiesCharacters) {
    return;
  }
  ScanRules rules;
  for (unsigned value = 0; value < 256; ++value) {
    switch (m_special[value]) {
      case Special::kNone:
        rules.growth[value] = static_cast<std::uint8_t>(m_length[value] - 1);
        break;
      case Special::kLeadByte:
        break;
      case Special::kCarriageReturn:
        rules.growth[value] = static_cast<std::uint8_t>(
            m_loneCrLength + (m_loneCrEndsPiece ? kPieceBreak.size() : 0) - 1);
        break;
      case Special::kLineFeed:
        rules.growth[value] = static_cast<std::uint8_t>(kEscapedLoneLineFeed.size() - 1);
        break;
      case Special::kRawControl:
      case Special::kQuestionMark:
        rules.looked[value] = true;
        break;
    }
  }
  if (m_special['\r'] == Special::kCarriageReturn) {
    rules.pair = ScanRules::Pair{
        '\r', '\n',
        static_cast<int>(kEscapedLineBreak.size()) - 2 - rules.growth['\r'] - rules.growth['\n']};
  }
  m_scan = ByteScan(rules, leadBytes, ActiveScanPath());
  for (unsigned entry = 0; entry < m_marked.size(); ++entry) {
    const unsigned byte = entry % 256;
    const bool beforeLineFeed = entry >= 256;
    MarkedSpelling& marked = m_marked[entry];
    if (m_length[byte] != 0) {
      marked = {m_spelling[byte], m_length[byte], 1};
    } else if (m_special[byte] == Special::kCarriageReturn && beforeLineFeed) {
      std::memcpy(marked.spelling.data(), kEscapedLineBreak.data(), kEscapedLineBreak.size());
      marked.length = static_cast<std::uint8_t>(kEscapedLineBreak.size());
      marked.taken = 2;
    }
  }
  // A ? is spelled by the one before it, which the counts do not see.
  m_countsGrowth = m_scan.CanCount() && m_special['?'] != Special::kQuestionMark;
  if (m_scan.Path() == ScanPath::kAvx512) {
    ChooseExpansion(leadBytes);
  }
}

void Escaper::ChooseExpansion(const LeadBytes& leadBytes) noexcept {
  // A ? is spelled by the one before it, which the expansion does not look at.
  if (m_special['?'] == Special::kQuestionMark) {
    return;
  }
  ExpandRules rules;
  std::array<char, kSpellingSize> loneCrEndingPiece{};
  for (unsigned value = 0; value < 256; ++value) {
    switch (m_special[value]) {
      case Special::kNone:
        if (m_length[value] != 1 || m_spelling[value][0] != static_cast<char>(value)) {
          rules.spelling[value] = {m_spelling[value].data(), m_length[value]};
        }
        break;
      case Special::kLeadByte:
      case Special::kQuestionMark:
        break;
      case Special::kCarriageReturn:
        if (m_loneCrEndsPiece) {
          std::memcpy(loneCrEndingPiece.data(), m_loneCr.data(), m_loneCrLength);
          std::memcpy(loneCrEndingPiece.data() + m_loneCrLength, kPieceBreak.data(),
                      kPieceBreak.size());
          rules.spelling[value] = {loneCrEndingPiece.data(), m_loneCrLength + kPieceBreak.size()};
        } else if (m_loneCrIsRaw) {
          rules.raw[value] = true;
        } else {
          rules.spelling[value] = {m_loneCr.data(), m_loneCrLength};
        }
        break;
      case Special::kLineFeed:
        rules.spelling[value] = kEscapedLoneLineFeed;
        break;
      case Special::kRawControl:
        rules.raw[value] = true;
        break;
    }
  }
  if (m_special['\r'] == Special::kCarriageReturn) {
    // Cut where the escapes end and the piece break begins.
    const std::size_t cut = kEscapedLineBreak.size() - kPieceBreak.size();
    rules.crLfFirst = kEscapedLineBreak.substr(0, cut);
    rules.crLfSecond = kEscapedLineBreak.substr(cut);
  }
  m_expand = ByteExpand::For(rules, leadBytes);
}

void Escaper::SpellOctal(unsigned char byte) noexcept {
  PutOctal(byte, m_spelling[byte].data());
  m_length[byte] = 4;
}

void Escaper::FindLongestSpelling() noexcept {
  std::size_t longest = *std::max_element(m_length.begin(), m_length.end());
  for (unsigned value = 0; value < 256; ++value) {
    switch (m_special[value]) {
      case Special::kNone:
        break;
      case Special::kLeadByte:
        longest = std::max<std::size_t>(
            longest, m_octalPairs || m_octalControlTrails ? 8 : 2);  // a whole character
        longest = std::max<std::size_t>(longest, m_loneLeadLength);
        break;
      case Special::kCarriageReturn:
        longest = std::max<std::size_t>(longest, kEscapedLineBreak.size() - kPieceBreak.size());
        longest = std::max<std::size_t>(longest, m_loneCrLength);
        break;
      case Special::kLineFeed:
        longest = std::max<std::size_t>(longest, kEscapedLoneLineFeed.size() - kPieceBreak.size());
        break;
      case Special::kQuestionMark:
        longest = std::max<std::size_t>(longest, 2);
        break;
      case Special::kRawControl:
        longest = std::max<std::size_t>(longest, 1);
        break;
    }
  }
  m_longestSpelling = longest;
}

template <bool kSplits, class Sink>
inline void Escaper::PutInPiece(const char* spelling, std::size_t length, bool endsPiece,
                                State& state, Sink& sink) const {
  if constexpr (kSplits) {
    // A piece ending in a line break counts its escape, not the quote and CR LF after it.
    const std::size_t inPiece = endsPiece ? length - kPieceBreak.size() : length;
    if (state.pieceLength != 0 && state.pieceLength + inPiece > m_maxPiece) {
      sink.Put(kPieceBreak.data(), kPieceBreak.size());
      state.pieceLength = 0;
    }
    state.pieceLength = endsPiece ? 0 : state.pieceLength + inPiece;
  }
  sink.Put(spelling, length);
}

template <bool kSplits, class Sink>
inline bool Escaper::Step(const unsigned char* bytes, std::size_t n, std::size_t& i, bool textEnds,
                          State& state, std::size_t& questionRunEnd, Sink& sink) const {
  const unsigned char byte = bytes[i];
  if (const std::uint8_t length = m_length[byte]; length != 0) {
    if constexpr (kSplits) {
      if (state.pieceLength != 0 && state.pieceLength + length > m_maxPiece) {
        sink.Put(kPieceBreak.data(), kPieceBreak.size());
        state.pieceLength = 0;
      }
      state.pieceLength += length;
    }
    sink.PutPadded(m_spelling[byte].data(), length);
    i += 1;
    return true;
  }
  return StepSpecial<kSplits>(bytes, n, i, textEnds, state, questionRunEnd, sink);
}

template <bool kSplits, class Sink>
bool Escaper::StepSpecial(const unsigned char* bytes, std::size_t n, std::size_t& i, bool textEnds,
                          State& state, std::size_t& questionRunEnd, Sink& sink) const {
  const unsigned char byte = bytes[i];
  const bool last = i + 1 == n;
  switch (m_special[byte]) {
    case Special::kNone:
      break;
    case Special::kLeadByte: {
      if (last) {
        if (!textEnds) {
          return false;
        }
        // A lead byte without its trail is a character of its own.
        PutInPiece<kSplits>(m_spelling[byte].data(), m_loneLeadLength, false, state, sink);
        i += 1;
        return true;
      }
      const unsigned char trail = bytes[i + 1];
      if (m_octalPairs || (m_octalControlTrails && IsControl(trail))) {
        char spelling[8];
        PutOctal(byte, spelling);
        PutOctal(trail, spelling + 4);
        PutInPiece<kSplits>(spelling, 8, false, state, sink);
      } else {
        // Whatever the trail byte is, it is part of the character and passes through.
        const char spelling[2] = {static_cast<char>(byte), static_cast<char>(trail)};
        PutInPiece<kSplits>(spelling, 2, false, state, sink);
      }
      i += 2;
      return true;
    }
    case Special::kCarriageReturn:
      if (last && !textEnds) {
        return false;
      }
      if (!last && bytes[i + 1] == '\n') {
        PutInPiece<kSplits>(kEscapedLineBreak.data(), kEscapedLineBreak.size(), true, state, sink);
        i += 2;
        return true;
      }
      if (m_loneCrEndsPiece) {
        char spelling[8];
        std::memcpy(spelling, m_loneCr.data(), m_loneCrLength);
        std::memcpy(spelling + m_loneCrLength, kPieceBreak.data(), kPieceBreak.size());
        PutInPiece<kSplits>(spelling, m_loneCrLength + kPieceBreak.size(), true, state, sink);
      } else {
        PutInPiece<kSplits>(m_loneCr.data(), m_loneCrLength, false, state, sink);
        state.wroteRawControl |= m_loneCrIsRaw;
      }
      i += 1;
      return true;
    case Special::kLineFeed:
      PutInPiece<kSplits>(kEscapedLoneLineFeed.data(), kEscapedLoneLineFeed.size(), true, state,
                          sink);
      i += 1;
      return true;
    case Special::kRawControl:
      PutInPiece<kSplits>(m_spelling[byte].data(), 1, false, state, sink);
      state.wroteRawControl = true;
      i += 1;
      return true;
    case Special::kQuestionMark: {
      // The first ? of a run stays as it is unless the run goes on from the text before.
      bool escape = i == 0 && state.afterQuestionMark;
      do {
        PutInPiece<kSplits>(escape ? "\\?" : "?", escape ? 2 : 1, false, state, sink);
        escape = true;
        i += 1;
      } while (i < n && bytes[i] == '?');
      questionRunEnd = i;
      return true;
    }
  }
  return false;  // not reached: a byte of length 0 is always special
}

template <class Sink>
std::size_t Escaper::WalkMarks(const unsigned char* bytes, std::size_t n, std::size_t blocks,
                               State& state, std::size_t& questionRunEnd, Sink& sinkOut) const {
  constexpr std::size_t kBlock = ByteScan::kBlockSize;
  // The masks of 4 KiB of text at a time, so that the text is still at hand for the runs.
  constexpr std::size_t kBlocksAtATime = 64;
  std::uint64_t masks[kBlocksAtATime];
  // Locals that only the rare calls of Step see copies of, so that they stay in registers.
  Sink sink = sinkOut;
  std::size_t i = 0;
  ByteScan::Carry carry;
  for (std::size_t first = 0; first < blocks; first += kBlocksAtATime) {
    const std::size_t count = std::min(kBlocksAtATime, blocks - first);
    m_scan.MarkBlocks(bytes + first * kBlock, count, masks, carry);
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t start = (first + k) * kBlock;
      const std::size_t end = start + kBlock;
      for (std::uint64_t mask = masks[k]; mask != 0; mask &= mask - 1) {
        const std::size_t at = start + static_cast<std::size_t>(__builtin_ctzll(mask));
        if (at < i) {
          continue;  // a byte of a character already written, such as a run of question marks
        }
        sink.PutRun(bytes + i, at - i);
        const MarkedSpelling& marked = m_marked[bytes[at] + (bytes[at + 1] == '\n' ? 256 : 0)];
        if (marked.length != 0) {
          sink.PutPadded(marked.spelling.data(), marked.length);
          i = at + marked.taken;
        } else {
          Sink stepSink = sink;
          std::size_t next = at;
          Step<false>(bytes, n, next, true, state, questionRunEnd, stepSink);
          sink = stepSink;
          i = next;
        }
      }
      if (i < end) {
        sink.PutRun(bytes + i, end - i);
        i = end;
      }
    }
  }
  // The runs may have ended on the lead byte of a double-byte character.
  if (carry.trailFirst && i == blocks * kBlock) {
    sink.PutRun(bytes + i, 1);
    i += 1;
  }
  sinkOut = sink;
  return i;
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
  if (const std::size_t blocks = VectorBlocks(n); blocks != 0 && UsesVectors<kSplits>()) {
    if (m_countsGrowth) {
      const ByteScan::Count count = m_scan.CountGrowth(bytes, blocks);
      counter.size = count.resume + count.growth;
      i = count.resume;
    } else {
      i = WalkMarks(bytes, n, blocks, state, questionRunEnd, counter);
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
Escaper::State Escaper::WriteWith(std::string_view settled, char* out, State state) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(settled.data());
  const std::size_t n = settled.size();
  std::size_t i = 0;
  std::size_t questionRunEnd = 0;
  // Every character gives at least as many bytes as it has, so while a whole padded spelling's
  // worth of text is left, so is room to store a padded spelling in one go.
  const std::size_t paddedEnd = n >= kSpellingSize ? n - kSpellingSize + 1 : 0;
  PaddedWriter padded{out};
  if (const std::size_t blocks = VectorBlocks(n); blocks != 0 && UsesVectors<kSplits>()) {
    if (m_expand) {
      const ByteExpand::Result expanded =
          m_expand->Write(bytes, blocks, padded.out, std::numeric_limits<std::size_t>::max());
      i = expanded.next;
      padded.out = expanded.out;
      state.wroteRawControl |= expanded.wroteRawControl;
    } else {
      i = WalkMarks(bytes, n, blocks, state, questionRunEnd, padded);
    }
  }
  while (i < paddedEnd) {
    Step<kSplits>(bytes, n, i, true, state, questionRunEnd, padded);
  }
  ExactWriter exact{padded.out};
  while (i < n) {
    Step<kSplits>(bytes, n, i, true, state, questionRunEnd, exact);
  }
  if (n != 0) {
    state.afterQuestionMark = questionRunEnd == n;
  }
  return state;
}

Escaper::Measure Escaper::MeasureText(std::string_view text, bool textEnds, std::size_t reserved,
                                      const State& state) const {
  return m_maxPiece != 0 ? MeasureWith<true>(text, textEnds, reserved, state)
                         : MeasureWith<false>(text, textEnds, reserved, state);
}

Escaper::State Escaper::Write(std::string_view settled, char* out, std::size_t escapedSize,
                              State state) const {
  // `escapedSize` is what the measure gave; the walk below gives exactly that many bytes.
  static_cast<void>(escapedSize);
  return m_maxPiece != 0 ? WriteWith<true>(settled, out, state)
                         : WriteWith<false>(settled, out, state);
}

bool Escaper::WritesAhead() const noexcept {
  return m_expand && UsesVectors<false>() && m_maxPiece == 0;
}

Escaper::Ahead Escaper::WriteAhead(std::string_view text, char* out, std::size_t room,
                                   State& state) const {
  const std::size_t blocks = VectorBlocks(text.size());
  if (!WritesAhead() || blocks == 0) {
    return {0, 0};
  }
  const ByteExpand::Result expanded =
      m_expand->Write(reinterpret_cast<const unsigned char*>(text.data()), blocks, out, room);
  state.wroteRawControl |= expanded.wroteRawControl;
  return {expanded.next, static_cast<std::size_t>(expanded.out - out)};
}

std::size_t Escaper::Append(std::string_view text, bool textEnds, std::string& out,
                            State& state) const {
  const Measure measure = MeasureText(text, textEnds, out.size(), state);
  const std::size_t start = out.size();
  const std::size_t size = start + measure.escapedSize;
  // Every new byte is written once, so none is filled first; the size the storage is offered
  // with may be its whole capacity (libstdc++ 12), so it is not used.
  out.resize_and_overwrite(size, [&](char* data, std::size_t) {
    state = Write(text.substr(0, measure.settled), data + start, measure.escapedSize, state);
    return size;
  });
  return measure.settled;
}

}  // namespace quillet
