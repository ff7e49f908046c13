// BrowserCodePage: the browser's decoders, the WHATWG encodings, of which those that are
// Windows code pages quillet-cli takes are read here. The core gives them whole characters
// only, so each Read decodes on its own, to its end: a decoder that streamed would hold an
// unfinished sequence back and take it for part of a character.
#include "BrowserCodePage.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <iterator>

// The text of `length` bytes at `bytes`, whole characters of the encoding `label` names, as
// the browser's decoder gives it; null when some of them are none of its characters. The
// decoder is fatal, so that such bytes are refused and never given as U+FFFD; and a text
// that is no Unicode, with a lone surrogate (Chromium's Big5 gives one for the four pairs
// that stand for a letter and a mark), is refused too. No exception leaves it, so none
// crosses the core. Left unformatted: the formatter would break its JavaScript.
// clang-format off
EM_JS(emscripten::EM_VAL, DecodedByTheBrowser,
      (const char* label, const char* bytes, size_t length), {
  let text = null;
  try {
    text = new TextDecoder(UTF8ToString(label), {fatal: true})
        .decode(HEAPU8.subarray(bytes, bytes + length));
  } catch (error) {
    text = null;
  }
  return Emval.toHandle(text !== null && text.isWellFormed() ? text : null);
});
// clang-format on

namespace quillet::web {

namespace {

constexpr BrowserEncoding kBrowserEncodings[] = {
    {866, "ibm866"},        {874, "windows-874"},   {932, "shift_jis"},     {936, "gbk"},
    {949, "euc-kr"},        {950, "big5"},          {1250, "windows-1250"}, {1251, "windows-1251"},
    {1252, "windows-1252"}, {1253, "windows-1253"}, {1254, "windows-1254"}, {1255, "windows-1255"},
    {1256, "windows-1256"}, {1257, "windows-1257"}, {1258, "windows-1258"},
};

// "866, 874, 932, 936, 949, 950 and 1250 to 1258": a run of three or more as its ends.
std::string BrowserCodePages() {
  std::string list;
  const std::size_t count = std::size(kBrowserEncodings);
  std::size_t at = 0;
  while (at < count) {
    std::size_t last = at;
    while (last + 1 < count &&
           kBrowserEncodings[last + 1].codePage == kBrowserEncodings[last].codePage + 1) {
      ++last;
    }
    const bool run = last >= at + 2;
    const std::size_t next = run ? last + 1 : at + 1;
    list += at == 0 ? "" : next == count ? " and " : ", ";
    list += std::to_string(kBrowserEncodings[at].codePage);
    if (run) {
      list += " to " + std::to_string(kBrowserEncodings[last].codePage);
    }
    at = next;
  }
  return list;
}

}  // namespace

std::span<const BrowserEncoding> BrowserEncodings() { return kBrowserEncodings; }

bool BrowserCodePage::Read(std::string_view characters, std::string& utf8) {
  // The browser's gbk is the decoder of GB18030, which takes a lead byte and a digit for the
  // first half of a character of four bytes: code page 936 has no such character, and the
  // core, pairing a lead byte with the next, would see two characters in it.
  if (m_number == 936) {
    for (std::size_t at = 0; at + 1 < characters.size(); ++at) {
      if (m_leadBytes.IsLeadByte(static_cast<unsigned char>(characters[at]))) {
        const char trail = characters[++at];
        if (trail >= '0' && trail <= '9') {
          return false;
        }
      }
    }
  }
  const emscripten::val text = emscripten::val::take_ownership(
      DecodedByTheBrowser(m_label, characters.data(), characters.size()));
  if (text.isNull()) {
    return false;
  }
  utf8 += text.as<std::string>();
  return true;
}

std::unique_ptr<BrowserCodePage> OpenBrowserCodePage(unsigned number, const LeadBytes& leadBytes,
                                                     std::string& problem) {
  for (const BrowserEncoding& encoding : kBrowserEncodings) {
    if (encoding.codePage == number) {
      return std::make_unique<BrowserCodePage>(number, encoding.label, leadBytes);
    }
  }
  problem = "this browser has no code page " + std::to_string(number) +
            " to read a file in: with a prefix the page reads code pages " + BrowserCodePages() +
            "; quillet-cli reads the others its system has";
  return nullptr;
}

}  // namespace quillet::web
