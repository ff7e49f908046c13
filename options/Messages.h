// Messages: what quillet-cli and the page say of options that do not go together and of how a
// conversion or a decoding ended, in the words of the options, with the exit status it ends with.
// Used by CommandLine, quillet-cli and the page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quillet/Convert.h"
#include "quillet/Decoding.h"

namespace quillet::cli {

// "--declare: needs a C++ identifier, not '9'", "--max-piece=2 is too small: ...".
[[nodiscard]] std::string Worded(const OptionsFault& fault);

// A number with its thousands apart: 65535 as 65,535.
[[nodiscard]] std::string Grouped(std::uint64_t number);

// What a conversion's end is said as: the exit status (0 done, 1 failed, 2 the options cannot
// write this text) and the message, a warning with 0, without "quillet-cli: ".
struct Said {
  int status = 0;
  std::string message;
};
// `name` names the text ("'file.txt'"); `place` says where in it, before a byte offset
// ("file.txt"), or is empty.
[[nodiscard]] Said SaidOf(const ConvertReport& report, const CodeOptions& options,
                          std::string_view name, std::string_view place);

// What a decoding's end is said as, `place` naming the code ("file.txt") or empty. Why a code
// page asked for cannot be written is the front end's to say, as `noCodePage`.
[[nodiscard]] Said SaidOf(const DecodeReport& report, std::string_view place,
                          const Said& noCodePage);

}  // namespace quillet::cli
