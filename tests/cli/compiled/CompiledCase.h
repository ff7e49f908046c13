// CompiledCase: one literal written by quillet-cli and compiled into the compiler test, with
// the text it must give back. The generated tables hold them.
#pragma once

#include <cstddef>

namespace quillet::test {

struct CompiledCase {
  const char* name;      // null ends a table
  const char* bytes;     // what the compiler made of the literal
  std::size_t size;      // without the terminating NUL the compiler added
  const char* textPath;  // the text it was made from
  const char* literalPath;
  bool percent;  // written with --percent: printf gives the text back
  bool html;     // written with --html: the text's &, < and > as entities
  bool raw;      // written with --raw: each CR LF and lone LF of the text read as LF
  std::size_t maxPiece;
};

// The same for a prefixed literal of UTF-8 text, which the compiler made into code units.
struct CompiledUnicodeCase {
  const char* name;  // null ends a table
  const void* units;
  std::size_t unitSize;  // 1 (u8), 2 (u) or 4 (U, and L here)
  std::size_t count;     // without the terminating NUL
  const char* textPath;
  const char* literalPath;
  bool raw;
  std::size_t maxPiece;
};

}  // namespace quillet::test
