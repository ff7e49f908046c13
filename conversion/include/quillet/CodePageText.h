// CodePageText: a code page's text read as UTF-8, for a Unicode literal of it, and UTF-8
// written back in the code page, for the way back. The system maps the characters
// (CodePageReading, CodePageWriting); here the text is cut into whole characters, a character
// that a block's end cuts is held for the next block, and the place of the first byte
// sequence that is no character is found. Used by the embedding and by the decoding.
// A byte below 0x80 that is no trail byte is the ASCII character of its value both ways, in
// every code page, whatever the system's table says: so Windows reads it, and the text that
// Quillet inserts stays what it is.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "quillet/HeldCharacter.h"
#include "quillet/LeadBytes.h"

namespace quillet {

// The system's mapping of a code page's characters to Unicode.
class CodePageReading {
 public:
  virtual ~CodePageReading() = default;
  // Begins a text, forgetting anything held from the last one.
  virtual void StartText() = 0;
  // Appends the UTF-8 of `characters`, whole characters of the code page, to `utf8`; false
  // when a byte or pair of them is no character of it. A system that joins a letter with the
  // marks that follow it may hold the letter until the next call or Finish.
  virtual bool Read(std::string_view characters, std::string& utf8) = 0;
  // Appends what is held at the end of the text.
  virtual void Finish(std::string& utf8) = 0;
  // The code page's number, as messages name it.
  [[nodiscard]] virtual unsigned CodePage() const = 0;
};

// The system's mapping of Unicode to a code page's characters.
class CodePageWriting {
 public:
  virtual ~CodePageWriting() = default;
  // Appends the code page's bytes for `utf8`, whole UTF-8 characters, to `bytes`; false when
  // one of them has no character in the code page: never a look-alike in its place.
  virtual bool Write(std::string_view utf8, std::string& bytes) = 0;
};

// `leadBytes` knowing which of their pairs `reading`, the system's mapping of their code page,
// has as characters: each pair whose trail may be copied is asked of, a row at a time.
[[nodiscard]] LeadBytes WithCharactersOf(const LeadBytes& leadBytes, CodePageReading& reading);

// A code page's text that comes in blocks, as UTF-8.
class CodePageToUtf8 {
 public:
  // Both are kept by reference, and must outlive it.
  CodePageToUtf8(CodePageReading& reading, const LeadBytes& leadBytes);

  // Appends the UTF-8 of what `block` settles; false once a byte sequence is found that is no
  // character of the code page, and then InvalidAt() says where.
  bool Feed(std::string_view block, std::string& utf8);
  // Ends the text: false when it does so inside a character (a lead byte without its trail).
  bool Finish(std::string& utf8);

  // With false: the offset from 0 of that sequence's first byte in the text, and its bytes,
  // the lead byte and the byte after it, or one byte.
  [[nodiscard]] std::uint64_t InvalidAt() const noexcept { return m_invalidAt; }
  [[nodiscard]] const std::string& InvalidBytes() const noexcept { return m_invalidBytes; }

 private:
  // Maps what `text` settles, the text going on unless `textEnds`; gives how many bytes.
  std::size_t Map(std::string_view text, bool textEnds, std::string& utf8);
  // The system's reading of `characters`, whole ones, but for ASCII.
  bool Read(std::string_view characters, std::string& utf8);

  CodePageReading& m_reading;
  const LeadBytes& m_leadBytes;
  std::bitset<0x80> m_asciiReadOtherwise;  // bytes the system reads as another character
  HeldCharacter m_held;
  std::uint64_t m_offset = 0;  // of the first byte not yet settled
  bool m_failed = false;
  std::uint64_t m_invalidAt = 0;
  std::string m_invalidBytes;
};

// A UTF-8 text that comes in blocks, in a code page.
class Utf8ToCodePage {
 public:
  // Both are kept by reference, and must outlive it; `leadBytes` are the code page's.
  Utf8ToCodePage(CodePageWriting& writing, const LeadBytes& leadBytes);

  // Appends the code page's bytes for what `block` settles; false once a character is found
  // that the code page cannot hold, or bytes that are no UTF-8, and then Unwritable() says
  // where and what.
  bool Feed(std::string_view block, std::string& bytes);
  // Ends the text: false when it does so inside a UTF-8 character.
  bool Finish(std::string& bytes);

  // Where the text stops being written: its line and column from 1, the column counted in
  // characters, and the character, or no code point for bytes that are no UTF-8.
  struct Unwritable {
    std::uint64_t line = 0;
    std::uint64_t column = 0;
    bool isCharacter = false;
    char32_t codePoint = 0;
  };
  [[nodiscard]] const Unwritable& Problem() const noexcept { return m_problem; }

 private:
  std::size_t Write(std::string_view text, bool textEnds, std::string& bytes);
  // The system's writing of `utf8`, whole characters, but for ASCII; false too when, where the
  // system writes some ASCII character otherwise, it writes a character past ASCII as a byte
  // below 0x80 (Johab's won sign as 0x5C), which reads back as ASCII.
  bool WriteCharacters(std::string_view utf8, std::string& bytes);
  // Counts the lines and columns of `text`, all of it written.
  void Advance(std::string_view text) noexcept;
  // Finds the first character of `text` that cannot be written.
  void FindUnwritable(std::string_view text);

  CodePageWriting& m_writing;
  const LeadBytes& m_leadBytes;
  std::bitset<0x80> m_asciiWrittenOtherwise;  // ASCII characters the system writes otherwise
  HeldCharacter m_held;
  std::uint64_t m_line = 1;
  std::uint64_t m_column = 1;
  bool m_failed = false;
  Unwritable m_problem;
};

}  // namespace quillet
