// ReservedNames: identifiers that are well formed but that no declaration may take, with the
// reason: names the implementation keeps for itself, the program's entry point, and macros
// that the standard library, the predefined macros of GNU modes or the Windows headers define,
// which would replace the name wherever one of their headers is included. Used by NameProblem.
#pragma once

#include <string_view>

namespace quillet {

// Why `identifier` cannot be declared, in a few words; empty when it can.
[[nodiscard]] std::string_view ReservedNameReason(std::string_view identifier);

}  // namespace quillet
