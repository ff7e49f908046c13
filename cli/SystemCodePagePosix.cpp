// SystemCodePage with iconv: glibc's tables of the Windows and DOS code pages, by the names
// the code page table gives. iconv refuses what a table has no character for, without a
// look-alike, when no //TRANSLIT is asked for; a conversion it reports as not reversible is
// refused too.
#include <iconv.h>

#include <cerrno>

#include "SystemCodePage.h"
#include "quillet/CodePageTable.h"

namespace quillet::cli {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Appends what `converter` makes of `in`; false when it stops at what it cannot convert.
bool Convert(iconv_t converter, std::string_view in, std::string& out) {
  char* from = const_cast<char*>(in.data());
  std::size_t left = in.size();
  while (left != 0) {
    const std::size_t before = out.size();
    // Four bytes a byte hold any character of these code pages in UTF-8, and back.
    out.resize(before + 4 * left + 16);
    char* to = out.data() + before;
    std::size_t room = out.size() - before;
    const std::size_t converted = iconv(converter, &from, &left, &to, &room);
    out.resize(out.size() - room);
    if (converted == static_cast<std::size_t>(-1) && errno != E2BIG) {
      return false;
    }
    if (converted != static_cast<std::size_t>(-1) && converted != 0) {
      return false;
    }
  }
  return true;
}

class IconvCodePage final : public SystemCodePage {
 public:
  IconvCodePage(unsigned number, iconv_t toUtf8, iconv_t fromUtf8)
      : m_number(number), m_toUtf8(toUtf8), m_fromUtf8(fromUtf8) {}
  ~IconvCodePage() override {
    iconv_close(m_toUtf8);
    iconv_close(m_fromUtf8);
  }
  IconvCodePage(const IconvCodePage&) = delete;
  IconvCodePage& operator=(const IconvCodePage&) = delete;

  void StartText() override { iconv(m_toUtf8, nullptr, nullptr, nullptr, nullptr); }
  bool Read(std::string_view characters, std::string& utf8) override {
    return Convert(m_toUtf8, characters, utf8);
  }
  // glibc joins a letter and the mark after it in some code pages (1255, 1258), and so holds
  // the last letter until it knows what follows.
  void Finish(std::string& utf8) override {
    char held[16];
    char* to = held;
    std::size_t room = sizeof held;
    iconv(m_toUtf8, nullptr, nullptr, &to, &room);
    utf8.append(held, sizeof held - room);
  }
  [[nodiscard]] unsigned CodePage() const override { return m_number; }
  bool Write(std::string_view utf8, std::string& bytes) override {
    return Convert(m_fromUtf8, utf8, bytes);
  }

 private:
  unsigned m_number;
  iconv_t m_toUtf8;
  iconv_t m_fromUtf8;
};

}  // namespace

std::unique_ptr<SystemCodePage> OpenCodePage(unsigned number, std::string& problem) {
  if (number == 0) {
    problem =
        "code page 0 names no characters here; --codepage must name the text's code "
        "page, such as 1252 or 932";
    return nullptr;
  }
  const CodePageRow* row = FindCodePageRow(number);
  const char* name = row != nullptr ? row->iconvName : nullptr;
  const iconv_t toUtf8 = name != nullptr ? iconv_open("UTF-8", name) : kNoConverter;
  const iconv_t fromUtf8 = name != nullptr ? iconv_open(name, "UTF-8") : kNoConverter;
  if (toUtf8 == kNoConverter || fromUtf8 == kNoConverter) {
    if (toUtf8 != kNoConverter) {
      iconv_close(toUtf8);
    }
    if (fromUtf8 != kNoConverter) {
      iconv_close(fromUtf8);
    }
    problem = "this system's iconv has no code page " + std::to_string(number);
    return nullptr;
  }
  return std::make_unique<IconvCodePage>(number, toUtf8, fromUtf8);
}

}  // namespace quillet::cli
