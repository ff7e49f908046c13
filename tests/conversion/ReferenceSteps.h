// The conversion done step by step with ReplaceAll, in the documented order: the reference
// that the one-pass conversion and LiteralStream are checked against.
#pragma once

#include <string>
#include <string_view>

#include "LeadBytes.h"
#include "ReplaceAll.h"

namespace quillet::testing {

inline std::string StepByStepCppLiteral(std::string_view source, bool doublePercent,
                                        const LeadBytes& leadBytes) {
  std::string text(source);
  ReplaceAll(text, "\\", "\\\\", leadBytes);
  ReplaceAll(text, "\"", "\\\"", leadBytes);
  if (doublePercent) {
    ReplaceAll(text, "%", "%%", leadBytes);
  }
  ReplaceAll(text, "\r\n", "\\r\\n\"\r\n\"", leadBytes);
  text.insert(text.begin(), '"');
  text.push_back('"');
  return text;
}

inline std::string StepByStepEscapeForHtml(std::string_view source, const LeadBytes& leadBytes) {
  std::string text(source);
  ReplaceAll(text, "&", "&amp;", leadBytes);
  ReplaceAll(text, "<", "&lt;", leadBytes);
  ReplaceAll(text, ">", "&gt;", leadBytes);
  return text;
}

}  // namespace quillet::testing
