// The texts the benchmarks convert: C++ source as a user pastes it, escape-dense text, and
// Shift-JIS text where half the characters are double-byte. Shared by the Google Benchmark
// program and make-bench-text, which writes them to files for bench/compare.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

namespace quillet::bench {

enum class TextKind { kSourceCode, kEscapeDense, kShiftJis };

// The same numbers on every run, so every run converts the same text.
class Sequence {
 public:
  std::size_t NextBelow(std::size_t bound) {
    m_state = m_state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::size_t>(m_state >> 33) % bound;
  }

 private:
  std::uint64_t m_state = 1;
};

// C++ source lines: string literals with escapes and format specifiers, paths, comparisons
// and includes; most bytes need nothing.
inline constexpr std::string_view kSourceLines[] = {
    "#include <stdio.h>",
    "// Reads the records named in \"index.txt\" and prints their totals.",
    "static const char kDataPath[] = \"C:\\\\Program Files\\\\Quillet\\\\records.dat\";",
    "int SumRecords(const Record* records, int count, int limit)",
    "{",
    "    int total = 0;",
    "    for (int i = 0; i < count && records[i].valid; ++i) {",
    "        printf(\"%3d: %-20s %6.2f%%\\n\", i, records[i].name, records[i].share);",
    "        total += records[i].size > limit ? limit : records[i].size;",
    "    }",
    "    return total;",
    "}",
    "",
    "template <typename T> std::vector<T> LoadAll(std::istream& in, std::size_t hint);",
    "    if ((flags & kVerbose) != 0) std::cerr << \"loaded \" << n << \" items\" << '\\n';",
    "    value = (value << 4) | (digit & 0x0F);",
    "    const std::string message = \"Can't open '\" + name + \"': \" + reason;",
};

// The source lines indented as in a file, each ending in CR LF.
inline std::string SourceCode(std::size_t size) {
  static constexpr std::string_view kIndents[] = {"", "", "    ", "        "};
  Sequence sequence;
  std::string text;
  text.reserve(size + 200);
  while (text.size() < size) {
    text += kIndents[sequence.NextBelow(std::size(kIndents))];
    text += kSourceLines[sequence.NextBelow(std::size(kSourceLines))];
    text += "\r\n";
  }
  text.resize(size);
  return text;
}

// Nearly every character replaced: the conversion's worst case.
inline std::string EscapeDense(std::size_t size) {
  static constexpr std::string_view kPieces[] = {"\\", "\"", "%", "&", "<", ">", "\r\n", "a"};
  Sequence sequence;
  std::string text;
  text.reserve(size + 2);
  while (text.size() < size) {
    text += kPieces[sequence.NextBelow(std::size(kPieces))];
  }
  text.resize(size);
  return text;
}

// The source lines in code page 932 with a double-byte character after every single-byte
// one, so that half the characters are double-byte: lead bytes of both ranges, trail bytes of
// both ranges, among them the 0x5C that a byte-wise search takes for a backslash.
inline std::string ShiftJis(std::size_t size) {
  Sequence sequence;
  const auto doubleByte = [&sequence](std::string& text) {
    const std::size_t lead = sequence.NextBelow(4) == 0 ? 0xE0 + sequence.NextBelow(0x0B)
                                                        : 0x88 + sequence.NextBelow(0x18);
    const std::size_t trail = 0x40 + sequence.NextBelow(0xBC);  // 0x40-0xFB but 0x7F
    text += static_cast<char>(lead);
    text += static_cast<char>(trail == 0x7F ? 0x5C : trail);
  };
  std::string text;
  text.reserve(size + 400);
  while (text.size() < size) {
    for (char byte : kSourceLines[sequence.NextBelow(std::size(kSourceLines))]) {
      text += byte;
      doubleByte(text);
    }
    text += "\r\n";
  }
  text.resize(size);
  return text;
}

inline std::string MakeText(TextKind kind, std::size_t size) {
  switch (kind) {
    case TextKind::kSourceCode:
      return SourceCode(size);
    case TextKind::kEscapeDense:
      return EscapeDense(size);
    case TextKind::kShiftJis:
      return ShiftJis(size);
  }
  return {};
}

}  // namespace quillet::bench
