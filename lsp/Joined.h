// Joined: a message made of its parts in one string, which also keeps g++ 12 from its false
// -Wrestrict warning on chains of operator+ that begin with a quoted text.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quillet::lsp {

[[nodiscard]] inline std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string joined;
  for (const std::string_view part : parts) {
    joined.append(part);
  }
  return joined;
}

}  // namespace quillet::lsp
