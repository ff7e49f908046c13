// Decoding: the way back as one run, from the code of a literal to the bytes it stands for,
// given as they are or, for a Unicode literal's text, in a code page. How it ended is a value,
// which the front ends' messages word. Used by quillet-cli and the page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quillet/CodePageText.h"
#include "quillet/Convert.h"
#include "quillet/LeadBytes.h"

namespace quillet {

struct DecodeOptions {
  LeadBytes leadBytes;  // of the code page of unprefixed pieces, and of `codePage`
  // A Unicode literal's text is given in code page `codePage`, written by `writing`, or where
  // none can write it (null), not given at all; otherwise as its UTF-8.
  bool inCodePage = false;
  CodePageWriting* writing = nullptr;
  unsigned codePage = 0;
};

// How a decoding ended, with the facts that its message gives.
struct DecodeReport {
  enum class Outcome {
    kWritten,      // all the bytes went to the sink
    kReadFailed,   // the source's `problem`
    kWriteFailed,  // the sink's `problem`
    kMalformed,    // the code is no literal Quillet reads: `problem` at `line`:`column`
    kNoCodePage,   // a Unicode literal, whole, and `inCodePage` without `writing`
    kNotWritable,  // the text's character at `line`, `column` (counted in characters) is
                   // `codePoint`, which `codePage` has none for, or without `isCharacter`,
                   // bytes that are no UTF-8
  };
  Outcome outcome = Outcome::kWritten;
  std::string problem;
  std::uint64_t line = 0;
  std::uint64_t column = 0;
  bool isCharacter = false;
  char32_t codePoint = 0;
  unsigned codePage = 0;
};

// Decodes the code from `source` and writes the bytes to `sink`. What was decoded before a
// fault in the code or in writing the text goes to the sink before the report.
[[nodiscard]] DecodeReport Decode(TextSource& source, CodeSink& sink, const DecodeOptions& options);

// The same for a whole code, the bytes appended to `bytes`.
[[nodiscard]] DecodeReport DecodeText(std::string_view code, const DecodeOptions& options,
                                      std::string& bytes);

}  // namespace quillet
