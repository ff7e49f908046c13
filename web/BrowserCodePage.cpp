// BrowserCodePage: the browser's decoders, the WHATWG encodings, of which those that the code
// page table names are read here. The core gives them whole characters only, so each Read
// decodes on its own, to its end: a decoder that streamed would hold an unfinished sequence
// back and take it for part of a character.
#include "BrowserCodePage.h"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <vector>

#include "quillet/CodePageTable.h"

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

// "866, 874, 932, 936, 949, 950 and 1250 to 1258": a run of three or more as its ends.
std::string BrowserCodePages() {
  const std::span<const BrowserEncoding> encodings = BrowserEncodings();
  std::string list;
  const std::size_t count = encodings.size();
  std::size_t at = 0;
  while (at < count) {
    std::size_t last = at;
    while (last + 1 < count && encodings[last + 1].codePage == encodings[last].codePage + 1) {
      ++last;
    }
    const bool run = last >= at + 2;
    const std::size_t next = run ? last + 1 : at + 1;
    list += at == 0 ? "" : next == count ? " and " : ", ";
    list += std::to_string(encodings[at].codePage);
    if (run) {
      list += " to " + std::to_string(encodings[last].codePage);
    }
    at = next;
  }
  return list;
}

}  // namespace

std::span<const BrowserEncoding> BrowserEncodings() {
  static const std::vector<BrowserEncoding> kEncodings = [] {
    std::vector<BrowserEncoding> encodings;
    for (const CodePageRow& row : CodePageRows()) {
      if (row.BrowserHasIt()) {
        encodings.push_back({row.number, row.browserLabel});
      }
    }
    return encodings;
  }();
  return kEncodings;
}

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
  if (const CodePageRow* row = FindCodePageRow(number); row != nullptr && row->BrowserHasIt()) {
    return std::make_unique<BrowserCodePage>(number, row->browserLabel, leadBytes);
  }
  problem = "this browser has no code page " + std::to_string(number) +
            " to read a file in: with a prefix the page reads code pages " + BrowserCodePages() +
            "; quillet-cli reads the others its system has";
  return nullptr;
}

}  // namespace quillet::web
