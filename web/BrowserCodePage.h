// BrowserCodePage: a code page's characters as the browser maps them to Unicode (its
// TextDecoder), for a Unicode literal of a file's text in the page, as quillet-cli makes one
// with the system's mapping. Used by the binding.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "quillet/CodePageText.h"
#include "quillet/LeadBytes.h"

namespace quillet::web {

// A code page that the browser has a decoder for, and that decoder's label, from the code
// page table.
struct BrowserEncoding {
  unsigned codePage;
  const char* label;
};
// In the order of their numbers.
[[nodiscard]] std::span<const BrowserEncoding> BrowserEncodings();

class BrowserCodePage final : public CodePageReading {
 public:
  // `label` names the browser's decoder; `leadBytes` are the code page's.
  BrowserCodePage(unsigned number, const char* label, const LeadBytes& leadBytes)
      : m_number(number), m_label(label), m_leadBytes(leadBytes) {}

  // The browser's decoders hold nothing between whole characters.
  void StartText() override {}
  bool Read(std::string_view characters, std::string& utf8) override;
  void Finish(std::string&) override {}
  [[nodiscard]] unsigned CodePage() const override { return m_number; }

 private:
  unsigned m_number;
  const char* m_label;
  LeadBytes m_leadBytes;
};

// The browser's mapping of code page `number`, whose lead bytes these are; none, with
// `problem` saying why and which code pages the page reads, when the browser has none.
[[nodiscard]] std::unique_ptr<BrowserCodePage> OpenBrowserCodePage(unsigned number,
                                                                   const LeadBytes& leadBytes,
                                                                   std::string& problem);

}  // namespace quillet::web
