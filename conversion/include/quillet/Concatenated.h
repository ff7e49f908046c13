// Concatenated: a message, declaration or document made of several parts, appended one after
// another.
// GCC 12 warns, falsely, of an overlap in long chains of + on strings that it cannot follow.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quillet {

inline std::string Concatenated(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) {
    text.append(part);
  }
  return text;
}

}  // namespace quillet
