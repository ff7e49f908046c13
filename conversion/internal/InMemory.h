// InMemory: a whole text as the source of a run and a string as its sink, for the runs over a
// text held in memory (ConvertText, DecodeText).
#pragma once

#include <string>
#include <string_view>

#include "quillet/Convert.h"

namespace quillet {

// The whole text as one block.
class TextInMemory final : public TextSource {
 public:
  explicit TextInMemory(std::string_view text) : m_text(text) {}
  bool Read(std::string_view& bytes) override {
    bytes = m_read ? std::string_view() : m_text;
    m_read = true;
    return true;
  }
  bool StartOver() override {
    m_read = false;
    return true;
  }
  [[nodiscard]] std::string Problem() const override { return {}; }

 private:
  std::string_view m_text;
  bool m_read = false;
};

// The code appended to a string.
class AppendedTo final : public CodeSink {
 public:
  explicit AppendedTo(std::string& code) : m_code(code) {}
  bool Write(std::string& code) override {
    m_code += code;
    code.clear();
    return true;
  }
  [[nodiscard]] std::string Problem() const override { return {}; }

 private:
  std::string& m_code;
};

}  // namespace quillet
