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

}  // namespace quillet::test
