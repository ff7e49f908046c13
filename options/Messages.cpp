// Messages: each of the core's facts worded once.
#include "Messages.h"

#include <cstdint>
#include <cstdio>

#include "quillet/Concatenated.h"
#include "quillet/HexDigits.h"

namespace quillet::cli {

// Walks the decimal digits from the left and puts a comma wherever a multiple of three digits is
// still to come. 65535 has five digits: at i = 2 three remain, so the comma falls there and gives
// 65,535.
std::string Grouped(std::uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Without the test for i = 0, a number whose length is itself a multiple of three would begin
    // with a comma: 123456 has six digits to come at its very first.
    if (i != 0 && (digits.size() - i) % 3 == 0) {
      grouped.push_back(',');
    }
    grouped.push_back(digits[i]);
  }
  return grouped;
}

namespace {

// A clause without an ending, because both callers go on from it: the warning that an array was
// written, and the refusal of kTooLong.
std::string OverTheLimit(const ConvertReport& report, const CodeOptions& options) {
  return Concatenated({"--target=", TargetName(options.target), ": the literal would take ",
                       Grouped(report.literalBytes), " bytes with its terminator, over the ",
                       Grouped(report.limit), " its compiler takes"});
}

// The bytes as "0x81 0x0A".
std::string Hexadecimal(std::string_view bytes) {
  std::string shown;
  for (const char byte : bytes) {
    // char may be signed, and 0x81 would then be negative and index before the start of
    // kHexDigits. As an unsigned char it is 129, whose halves are 8 and 1.
    const auto value = static_cast<unsigned char>(byte);
    shown += shown.empty() ? "0x" : " 0x";
    shown += kHexDigits[value >> 4];
    shown += kHexDigits[value & 0xF];
  }
  return shown;
}

constexpr std::string_view kUnescapedControl =
    "warning: the literal holds a control byte (a lone LF or CR, or another) inside its quotes "
    "and will not compile; --escape-controls writes them as escapes, --line-breaks=any ends a "
    "line at a lone LF or CR";

}  // namespace

// A fault of kind kNone leaves the switch and gives an empty string. The switch has no default, so
// a compiler that warns of unhandled enumerators can point at a kind added later.
std::string Worded(const OptionsFault& fault) {
  switch (fault.kind) {
    case OptionsFault::Kind::kNone:
      break;
    case OptionsFault::Kind::kBadName:
      return "--declare: " + fault.nameProblem;
    case OptionsFault::Kind::kBadNamespace:
      return "--namespace: " + fault.nameProblem;
    case OptionsFault::Kind::kBadInlineNamespace:
      return "--inline-namespace: " + fault.nameProblem;
    case OptionsFault::Kind::kPieceTooShort:
      return Concatenated({"--max-piece=", std::to_string(fault.maxPiece),
                           " is too small: with these options a piece must hold ",
                           std::to_string(fault.shortestPiece), " bytes, the longest escape"});
  }
  return {};
}

// `place` is used only by the two outcomes that give a byte offset, and `name` only by kChanged.
// An empty `place` drops its colon as well, so the message then begins "at byte offset".
Said SaidOf(const ConvertReport& report, const CodeOptions& options, std::string_view name,
            std::string_view place) {
  using Outcome = ConvertReport::Outcome;
  switch (report.outcome) {
    case Outcome::kWritten:
      // Tested before unescapedControl, so a text written as an array gets this warning alone,
      // even when both flags are set.
      if (report.array) {
        return {0,
                Concatenated({"warning: ", OverTheLimit(report, options), ": ", options.declareName,
                              " is written as an array, which compiles more slowly"})};
      }
      return {0, report.unescapedControl ? std::string(kUnescapedControl) : std::string()};
    case Outcome::kBadOptions:
      return {2, Worded(report.fault)};
    case Outcome::kReadFailed:
    case Outcome::kWriteFailed:
      return {1, report.problem};
    case Outcome::kNotUtf8:
      return {1, Concatenated({place, place.empty() ? "" : ": ", "at byte offset ",
                               std::to_string(report.offset), ": ", report.problem,
                               "; --prefix reads the text as UTF-8"})};
    case Outcome::kNotInCodePage:
      // One byte reads "the byte 0x81 is no character", two read "the bytes 0x81 0x0A are no
      // character": noun and verb must turn on the same count.
      return {1, Concatenated({place, place.empty() ? "" : ": ", "at byte offset ",
                               std::to_string(report.offset), ": the ",
                               report.invalidBytes.size() == 1 ? "byte " : "bytes ",
                               Hexadecimal(report.invalidBytes),
                               report.invalidBytes.size() == 1 ? " is" : " are",
                               " no character of code page ", std::to_string(report.codePage)})};
    case Outcome::kChanged:
      return {1, Concatenated({name,
                               " changed while it was read; it is read more than once with "
                               "these options, and must stay as it is until the literal is "
                               "written"})};
    // Any noArray other than kUndeclared gets the ending about L texts, so a further reason for
    // having no array needs a wording of its own here.
    case Outcome::kTooLong:
      return {2, Concatenated(
                     {OverTheLimit(report, options),
                      report.noArray == ConvertReport::NoArray::kUndeclared
                          ? "; --declare=NAME writes it as an array"
                          : ", and no one array holds an L text for every compiler (wchar_t is "
                            "16 bits on Windows, 32 elsewhere); --prefix=u or U, or "
                            "--target=msvc2019, writes it as an array"})};
    case Outcome::kNotReadBack:
      return {1, Concatenated({"internal error: the literal written does not read back (",
                               std::to_string(report.line), ":", std::to_string(report.column),
                               ": ", report.problem, ")"})};
  }
  // Each case above returns, so this is reached only by a value that is none of the enumerators;
  // without it the function would run off its end.
  return {1, "internal error: a conversion ended in no known way"};
}

Said SaidOf(const DecodeReport& report, std::string_view place, const Said& noCodePage) {
  using Outcome = DecodeReport::Outcome;
  switch (report.outcome) {
    case Outcome::kWritten:
      return {};
    case Outcome::kReadFailed:
    case Outcome::kWriteFailed:
      return {1, report.problem};
    case Outcome::kMalformed:
      // A position in the code read, as "file.txt:3:7: ", with no space after the place, or "3:7:
      // " when `place` is empty.
      return {1, Concatenated({place, place.empty() ? "" : ":", std::to_string(report.line), ":",
                               std::to_string(report.column), ": ", report.problem})};
    case Outcome::kNoCodePage:
      return noCodePage;
    case Outcome::kNotWritable: {
      // Unlike kMalformed, this line and column count in the decoded text, not in the code, and
      // the message says so.
      const std::string where = Concatenated({place, place.empty() ? "" : ": ", "the text's line ",
                                              std::to_string(report.line), ", column ",
                                              std::to_string(report.column), ": "});
      if (!report.isCharacter) {
        return {1, where + "bytes that are no UTF-8 character, which no code page holds"};
      }
      char codePoint[16];
      // At least four hexadecimal digits, more when needed: U+00E9, U+1F600. Even eight digits
      // with "U+" and the terminator take 11 of the 16 chars.
      std::snprintf(codePoint, sizeof codePoint, "U+%04X", static_cast<unsigned>(report.codePoint));
      return {1, Concatenated({where, codePoint, " has no character in code page ",
                               std::to_string(report.codePage)})};
    }
  }
  return {1, "internal error: a decoding ended in no known way"};
}

}  // namespace quillet::cli
