// SystemCodePage on Windows: the code page's text through UTF-16, as every Windows program
// sees it, MultiByteToWideChar refusing what is no character (MB_ERR_INVALID_CHARS) and
// WideCharToMultiByte refusing a character it has none for rather than a look-alike
// (WC_NO_BEST_FIT_CHARS, and the default character reported).
#include <windows.h>

#include <climits>

#include "SystemCodePage.h"

namespace quillet::cli {

namespace {

// The UTF-16 of `bytes` in code page `codePage`; false when some of them are no character.
bool ToUtf16(UINT codePage, std::string_view bytes, std::wstring& utf16) {
  utf16.clear();
  if (bytes.empty()) {
    return true;
  }
  if (bytes.size() > INT_MAX / 2) {
    return false;
  }
  const int size = static_cast<int>(bytes.size());
  utf16.resize(bytes.size());
  const int made =
      MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, utf16.data(), size);
  utf16.resize(static_cast<std::size_t>(made));
  return made != 0;
}

// Appends the code page's bytes for `utf16`; false when one of its characters has none.
bool FromUtf16(UINT codePage, const std::wstring& utf16, std::string& bytes) {
  if (utf16.empty()) {
    return true;
  }
  const int units = static_cast<int>(utf16.size());
  // At most four bytes a UTF-16 code unit, as UTF-8 takes for a surrogate pair's two.
  const std::size_t before = bytes.size();
  bytes.resize(before + 4 * utf16.size());
  BOOL usedDefault = FALSE;
  const bool utf8 = codePage == CP_UTF8;
  const int made =
      WideCharToMultiByte(codePage, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, utf16.data(), units,
                          bytes.data() + before, 4 * units, nullptr, utf8 ? nullptr : &usedDefault);
  bytes.resize(before + static_cast<std::size_t>(made));
  return made != 0 && usedDefault == FALSE;
}

class WindowsCodePage final : public SystemCodePage {
 public:
  explicit WindowsCodePage(UINT number) : m_number(number) {}

  void StartText() override {}
  bool Read(std::string_view characters, std::string& utf8) override {
    return ToUtf16(m_number, characters, m_utf16) && FromUtf16(CP_UTF8, m_utf16, utf8);
  }
  void Finish(std::string&) override {}
  [[nodiscard]] unsigned CodePage() const override { return m_number; }
  bool Write(std::string_view utf8, std::string& bytes) override {
    return ToUtf16(CP_UTF8, utf8, m_utf16) && FromUtf16(m_number, m_utf16, bytes);
  }

 private:
  UINT m_number;
  std::wstring m_utf16;
};

}  // namespace

std::unique_ptr<SystemCodePage> OpenCodePage(unsigned number, std::string& problem) {
  const UINT codePage = number == 0 ? GetACP() : number;
  if (codePage == CP_UTF8) {
    problem =
        "the system's ANSI code page is UTF-8 (65001), which --prefix reads without "
        "--codepage";
    return nullptr;
  }
  return std::make_unique<WindowsCodePage>(codePage);
}

}  // namespace quillet::cli
