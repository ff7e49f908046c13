// HexDigits: the digits of hexadecimal, upper case, as Quillet writes them in escapes, names,
// array elements and messages.
#pragma once

namespace quillet {

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

}  // namespace quillet
