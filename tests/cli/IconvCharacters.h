// IconvCharacters: glibc's iconv as the tests' reference for a code page: the text it decodes
// bytes to, and every character it has past ASCII. Used by the compiler test's generator and
// the Windows CLI test.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillet::test {

class IconvDecoder {
 public:
  explicit IconvDecoder(unsigned codePage)
      : m_converter(iconv_open("UTF-8", ("CP" + std::to_string(codePage)).c_str())) {}
  ~IconvDecoder() {
    if (IsOpen()) {
      iconv_close(m_converter);
    }
  }
  IconvDecoder(const IconvDecoder&) = delete;
  IconvDecoder& operator=(const IconvDecoder&) = delete;

  // False when iconv has no such code page.
  [[nodiscard]] bool IsOpen() const { return m_converter != reinterpret_cast<iconv_t>(-1); }

  // What iconv decodes `bytes`, a whole text, to in UTF-8; false when they are not the code
  // page's text, or give nothing.
  bool Decode(std::string_view bytes, std::string& utf8) {
    iconv(m_converter, nullptr, nullptr, nullptr, nullptr);
    utf8.assign(4 * bytes.size() + 16, '\0');
    char* from = const_cast<char*>(bytes.data());
    std::size_t left = bytes.size();
    char* to = utf8.data();
    std::size_t room = utf8.size();
    const bool decoded =
        iconv(m_converter, &from, &left, &to, &room) != static_cast<std::size_t>(-1) &&
        iconv(m_converter, nullptr, nullptr, &to, &room) != static_cast<std::size_t>(-1);
    utf8.resize(utf8.size() - room);
    return decoded && !utf8.empty();
  }

  // Each character past ASCII that iconv has, in the order of its bytes: each byte from 0x80
  // that `isLead` says is no lead byte, and each pair that one starts.
  template <class IsLead>
  std::vector<std::string> Characters(IsLead isLead) {
    std::vector<std::string> characters;
    std::string utf8;
    const auto take = [&](std::string character) {
      if (Decode(character, utf8)) {
        characters.push_back(std::move(character));
      }
    };
    for (int first = 0x80; first < 0x100; ++first) {
      if (!isLead(static_cast<unsigned char>(first))) {
        take(std::string(1, static_cast<char>(first)));
        continue;
      }
      for (int second = 0; second < 0x100; ++second) {
        take({static_cast<char>(first), static_cast<char>(second)});
      }
    }
    return characters;
  }

 private:
  iconv_t m_converter;
};

}  // namespace quillet::test
