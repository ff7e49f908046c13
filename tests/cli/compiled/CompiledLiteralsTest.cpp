// The compiler is the judge: literals that quillet-cli wrote from generated texts were
// compiled by g++ into this program (the trigraph-safe ones with trigraphs on, those of code
// page 932 text read as code page 932); each must hold exactly its text, read through printf
// when percent signs were doubled, with entities for HTML, and from raw pieces with each line
// break as LF; no piece may be longer than the maximum it was written with. A prefixed literal
// must hold its UTF-8 text's code units; one of a code page's text, the code units of that text
// as iconv decodes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CompiledCase.h"

extern const quillet::test::CompiledCase kPlainCases[];
extern const quillet::test::CompiledCase kTrigraphCases[];
extern const quillet::test::CompiledCase kEmbedCases[];
extern const quillet::test::CompiledCase kJapaneseCases[];
extern const quillet::test::CompiledUnicodeCase kUnicodeCases[];
extern const quillet::test::CompiledUnicodeCase kViewCases[];
extern const quillet::test::CompiledUnicodeCase kCodePage932Cases[];
extern const quillet::test::CompiledUnicodeCase kCodePage936Cases[];
extern const quillet::test::CompiledUnicodeCase kCodePage949Cases[];
extern const quillet::test::CompiledUnicodeCase kCodePage950Cases[];
extern const quillet::test::CompiledUnicodeCase kCodePage1361Cases[];
extern const quillet::test::CompiledUnicodeCase kCodePageSingleByteCases[];

namespace quillet {
namespace {

std::string ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The lengths of the quoted pieces of a declaration, between each quote that opens a piece and
// the one that closes it; in code page 932 a lead byte and its trail are one character. A raw
// piece R"d(...)d" is measured between its parentheses.
std::vector<std::size_t> PieceLengths(const std::string& declaration, bool codePage932) {
  const auto isLead = [codePage932](unsigned char byte) {
    return codePage932 && ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC));
  };
  std::vector<std::size_t> lengths;
  std::size_t open = std::string::npos;
  for (std::size_t at = 0; at < declaration.size(); ++at) {
    if (open == std::string::npos && declaration.compare(at, 2, "R\"") == 0) {
      const std::size_t body = declaration.find('(', at) + 1;
      std::string closer = ")";
      closer.append(declaration, at + 2, body - at - 3);
      closer += '"';
      const std::size_t end = declaration.find(closer, body);
      lengths.push_back(end - body);
      at = end + closer.size() - 1;
    } else if (open != std::string::npos &&
               (declaration[at] == '\\' || isLead(static_cast<unsigned char>(declaration[at])))) {
      ++at;
    } else if (declaration[at] == '"') {
      if (open == std::string::npos) {
        open = at;
      } else {
        lengths.push_back(at - open - 1);
        open = std::string::npos;
      }
    }
  }
  return lengths;
}

// What the compiler must give back of `text`: with HTML, its &, < and > as entities (the HTML
// cases are single-byte texts); from raw pieces, each CR LF and each lone LF as LF.
std::string CompiledForm(bool html, bool raw, const std::string& text) {
  std::string form;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char byte = text[at];
    if (html && byte == '&') {
      form += "&amp;";
    } else if (html && byte == '<') {
      form += "&lt;";
    } else if (html && byte == '>') {
      form += "&gt;";
    } else if (raw && byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
      form += '\n';
      ++at;
    } else {
      form += byte;
    }
  }
  return form;
}

void ExpectEveryCaseGivesItsText(const test::CompiledCase* cases, bool codePage932) {
  std::size_t count = 0;
  for (const test::CompiledCase* one = cases; one->name != nullptr; ++one, ++count) {
    SCOPED_TRACE(one->name);
    const std::string text = CompiledForm(one->html, one->raw, ReadFile(one->textPath));
    ASSERT_FALSE(text.empty());
    std::string compiled(one->bytes, one->size);
    if (one->percent) {
      std::vector<char> printed(one->size + 1);
      std::snprintf(printed.data(), printed.size(), one->bytes, 0);
      compiled = printed.data();
    }
    EXPECT_TRUE(compiled == text) << "the compiled literal differs from its text";
    if (one->maxPiece != 0) {
      const std::string declaration = ReadFile(one->literalPath);
      const std::vector<std::size_t> lengths = PieceLengths(declaration, codePage932);
      EXPECT_FALSE(lengths.empty());
      for (const std::size_t length : lengths) {
        EXPECT_LE(length, one->maxPiece);
      }
    }
  }
  EXPECT_GT(count, 0u);
}

// The code units of a text of `unitSize` bytes each: its bytes themselves, or the UTF-16 or
// UTF-32 of its UTF-8, which is well-formed, as the program checked before it wrote it.
std::vector<char32_t> CodeUnits(const std::string& text, std::size_t unitSize) {
  std::vector<char32_t> units;
  if (unitSize == 1) {
    for (const char byte : text) {
      units.push_back(static_cast<unsigned char>(byte));
    }
    return units;
  }
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      value = value << 6 | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    }
    if (unitSize == 2 && value > 0xFFFF) {
      units.push_back(0xD800 + ((value - 0x10000) >> 10));
      units.push_back(0xDC00 + ((value - 0x10000) & 0x3FF));
    } else {
      units.push_back(value);
    }
    at += length;
  }
  return units;
}

void ExpectEveryCaseHoldsItsCodeUnits(const test::CompiledUnicodeCase* cases) {
  std::size_t count = 0;
  for (const test::CompiledUnicodeCase* one = cases; one->name != nullptr; ++one) {
    SCOPED_TRACE(one->name);
    ++count;
    std::vector<char32_t> compiled;
    for (std::size_t k = 0; k < one->count; ++k) {
      const auto* at = static_cast<const unsigned char*>(one->units) + k * one->unitSize;
      char32_t unit = 0;
      std::memcpy(&unit, at, one->unitSize);  // little-endian, as every target here is
      compiled.push_back(unit);
    }
    const std::string text = CompiledForm(false, one->raw, ReadFile(one->textPath));
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(compiled == CodeUnits(text, one->unitSize))
        << "the compiled literal differs from its text";
    if (one->maxPiece != 0) {
      for (const std::size_t length : PieceLengths(ReadFile(one->literalPath), false)) {
        EXPECT_LE(length, one->maxPiece);
      }
    }
  }
  EXPECT_GT(count, 0u);
}

TEST(CompiledLiterals, PrefixedLiteralsCompileToTheirTextsCodeUnits) {
  ExpectEveryCaseHoldsItsCodeUnits(kUnicodeCases);
}

TEST(CompiledLiterals, EveryCharacterOfACodePageCompilesToTheCodeUnitsIconvDecodesItTo) {
  for (const test::CompiledUnicodeCase* cases :
       {kCodePage932Cases, kCodePage936Cases, kCodePage949Cases, kCodePage950Cases,
        kCodePage1361Cases, kCodePageSingleByteCases}) {
    ExpectEveryCaseHoldsItsCodeUnits(cases);
  }
}

TEST(CompiledLiterals, StringViewsHoldTheirTextsCodeUnitsNulBytesToo) {
  ExpectEveryCaseHoldsItsCodeUnits(kViewCases);
}

TEST(CompiledLiterals, EveryLiteralCompilesToItsText) {
  ExpectEveryCaseGivesItsText(kPlainCases, false);
}

TEST(CompiledLiterals, EmbeddedLiteralsCompileToTheirTextUnderStrictWarnings) {
  ExpectEveryCaseGivesItsText(kEmbedCases, false);
}

TEST(CompiledLiterals, TrigraphSafeLiteralsCompileToTheirTextWithTrigraphsOn) {
  ExpectEveryCaseGivesItsText(kTrigraphCases, false);
}

TEST(CompiledLiterals, CodePage932LiteralsCompileToTheirText) {
  ExpectEveryCaseGivesItsText(kJapaneseCases, true);
}

}  // namespace
}  // namespace quillet
