// Fuzzing target: decoding any literal MakeLiteral writes, bare or in a declaration, gives back
// its text; decoding the raw, prefixed, spliced and declared forms of the reference writer
// gives what they stand for; decoding any input, bare or after the opening of one of those
// forms, either fails cleanly or gives bytes that are encoded and decoded to themselves, and
// the same bytes or the same problem whether the input comes whole or cut in two.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzInput.h"
#include "ReferenceLiteralWriter.h"
#include "internal/ArrayElements.h"
#include "internal/LiteralValue.h"
#include "internal/RawLiteral.h"
#include "quillet/CppLiteral.h"
#include "quillet/Declaration.h"
#include "quillet/LiteralDecoder.h"
#include "quillet/Utf8.h"

namespace {

struct Decoded {
  std::optional<std::string> bytes;
  quillet::LiteralDecoder::Problem problem;

  friend bool operator==(const Decoded& a, const Decoded& b) {
    return a.bytes == b.bytes && (a.bytes.has_value() || (a.problem.line == b.problem.line &&
                                                          a.problem.column == b.problem.column &&
                                                          a.problem.what == b.problem.what));
  }
};

Decoded Decode(std::string_view first, std::string_view second,
               const quillet::LeadBytes& leadBytes) {
  quillet::LiteralDecoder decoder(leadBytes);
  std::string out;
  const bool good = decoder.Decode(std::string(first), out) &&
                    decoder.Decode(std::string(second), out) && decoder.Finish(out);
  if (!good) {
    quillet::fuzz::Expect(decoder.GetProblem().line >= 1 && decoder.GetProblem().column >= 1 &&
                              !decoder.GetProblem().what.empty(),
                          "a failed decoding says neither where nor why");
    return {std::nullopt, decoder.GetProblem()};
  }
  return {out, {}};
}

// What the arbitrary input is put after: nothing, or the opening of a form the decoder reads,
// so that the fuzzer's bytes land inside it.
constexpr std::string_view kOpenings[] = {
    "",
    "\"",
    "R\"(",
    "R\"x(",
    "u8\"",
    "u\"",
    "U\"",
    "L\"",
    "u8R\"",
    "LR\"0123456789abcdef(",
    "\"\\",
    "u\"\\u",
    "inline constexpr char k[] = ",
    "inline constexpr char16_t k[] = u\"",
    "inline constexpr char32_t k[] = UR\"",
    "\"a\" /* c */ ",
    "inline constexpr char k[] = {",
    "inline constexpr char k[] = {'",
    "inline constexpr char16_t k[] = {0xD83D, ",
    "#include <string_view>\ninline constexpr wchar_t k_data[] = {",
    "#if defined(__clang__)\n#pragma clang diagnostic push\n#pragma clang diagnostic ignored \"",
};

// The text in the array form of its declaration, as the converter writes it where a compiler
// would refuse the literal, its elements given in two parts cut at `cut`.
std::string DeclaredArray(std::string_view text, quillet::LiteralPrefix prefix, bool view,
                          bool quietLength, std::size_t cut) {
  using namespace quillet;
  DeclaredLength length{LeadBytes()};
  length.Read(MakeLiteral(text, {.prefix = prefix}, LeadBytes()));
  std::string_view last;
  fuzz::Expect(length.Finish(last), "a literal that MakeLiteral wrote does not decode");
  const Declaration declaration{
      .name = "k", .view = view, .prefix = prefix, .array = true, .quietLength = quietLength};
  std::string array = DeclarationOpening(declaration);
  ArrayElements elements(prefix, true);
  cut %= text.size() + 1;
  elements.Put(text.substr(0, cut), array);
  elements.Put(text.substr(cut), array);
  elements.Finish(array);
  return array + DeclarationClosing(declaration, length.Count());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quillet;
  fuzz::FuzzInput input(data, size);
  const LeadBytes leadBytes = input.TakeCodePage();
  const ConversionOptions options = input.TakeOptions(leadBytes, true);
  const std::size_t cut = input.Take();
  const std::uint8_t shape = input.Take();
  const std::uint8_t seed = input.Take();
  const std::string_view rest = input.Rest();

  // The rest as a text: its literal, as each vector path writes it, decodes to it, and so does
  // the declaration --declare makes of it.
  const bool declare = (shape & 1) != 0;
  fuzz::OnEachRunnablePath([&] {
    std::string literal = MakeLiteral(rest, options, leadBytes);
    if (declare) {
      literal = "inline constexpr char kText[] = " + literal + ";\r\n";
    }
    const Decoded back =
        Decode(std::string_view(literal).substr(0, cut % (literal.size() + 1)),
               std::string_view(literal).substr(cut % (literal.size() + 1)), leadBytes);
    fuzz::Expect(back.bytes.has_value(), "a literal that MakeLiteral wrote does not decode");
    fuzz::Expect(*back.bytes == rest, "a literal that MakeLiteral wrote decodes to other bytes");
  });

  const bool utf8 = [&] {
    Utf8Check check;
    return check.Feed(rest) && check.Finish();
  }();

  // The rest, when it is UTF-8, in the prefixed forms the converter writes, ordinary and raw:
  // they decode to it, from raw pieces with each CR LF as LF.
  if (utf8) {
    ConversionOptions prefixed = options;
    prefixed.prefix = kPrefixes[seed % 4];
    ConversionOptions raw = prefixed;
    if (options.maxPiece != 0) {
      prefixed.maxPiece = std::max(options.maxPiece, MinimumMaxPiece(prefixed, leadBytes));
      raw.maxPiece = std::max(options.maxPiece, MinimumRawMaxPiece(raw, leadBytes));
    }
    std::string lineFeeds(rest);
    for (std::size_t at = lineFeeds.find("\r\n"); at != std::string::npos;
         at = lineFeeds.find("\r\n", at)) {
      lineFeeds.erase(at, 1);
    }
    const Decoded ordinaryBack = Decode(MakeLiteral(rest, prefixed, leadBytes), {}, leadBytes);
    fuzz::Expect(ordinaryBack.bytes == std::string(rest),
                 "a prefixed literal of a UTF-8 text decodes to other bytes");
    const Decoded rawBack = Decode(MakeRawLiteral(rest, raw, leadBytes), {}, leadBytes);
    fuzz::Expect(rawBack.bytes == lineFeeds,
                 "a prefixed raw literal of a UTF-8 text decodes to other bytes");
  }

  // The value that an array is made from, read from the text cut anywhere, is what the text's
  // literal stands for, ordinary or raw.
  for (const bool raw : {false, true}) {
    ConversionOptions written = options;
    if (raw && options.maxPiece != 0) {
      written.maxPiece = std::max(options.maxPiece, MinimumRawMaxPiece(written, leadBytes));
    }
    const Decoded back = Decode(
        raw ? MakeRawLiteral(rest, written, leadBytes) : MakeLiteral(rest, written, leadBytes), {},
        leadBytes);
    LiteralValue value(leadBytes, written, raw);
    std::string bytes;
    const std::size_t at = cut % (rest.size() + 1);
    value.Convert(rest.substr(0, at), bytes);
    value.Convert(rest.substr(at), bytes);
    value.Finish(bytes);
    fuzz::Expect(!back.bytes || *back.bytes == bytes,
                 "the value an array is made from is not what the literal stands for");
  }

  // The rest as an array: of char, or when it is UTF-8, of the type of any prefix.
  {
    const LiteralPrefix prefix =
        utf8 && seed % 5 != 0 ? kPrefixes[seed % 5 - 1] : LiteralPrefix::kNone;
    const std::string array = DeclaredArray(rest, prefix, (shape & 2) != 0, (shape & 4) != 0, cut);
    const std::string_view whole(array);
    const std::size_t at = cut % (array.size() + 1);
    const Decoded back = Decode(whole.substr(0, at), whole.substr(at), LeadBytes());
    fuzz::Expect(back.bytes.has_value(), "an array that the converter wrote does not decode");
    fuzz::Expect(*back.bytes == rest, "an array that the converter wrote decodes to other bytes");
  }

  // The rest as a text in the reference writer's forms: raw and prefixed pieces, escapes and
  // universal character names, splices, the declaration.
  {
    const test::LiteralForm form{.encoding = static_cast<LiteralPrefix>(shape % 5),
                                 .raw = (seed & 1) != 0,
                                 .ascii = (seed & 2) != 0,
                                 .splices = (seed & 4) != 0,
                                 .repeatPrefix = (seed & 8) != 0,
                                 .declare = declare,
                                 .pieceLength = static_cast<std::size_t>(seed >> 5),
                                 .seed = static_cast<std::uint32_t>(shape * 256u + seed)};
    const test::WrittenLiteral written = test::ReferenceLiteralWriter(form, leadBytes).Write(rest);
    const std::string_view literal = written.literal;
    const Decoded back = Decode(literal.substr(0, cut % (literal.size() + 1)),
                                literal.substr(cut % (literal.size() + 1)), leadBytes);
    fuzz::Expect(back.bytes.has_value(), "a literal of the reference writer does not decode");
    fuzz::Expect(*back.bytes == written.bytes,
                 "a literal of the reference writer decodes to other bytes");
  }

  // The rest as a literal, after an opening: it fails, or its bytes go round; the same either
  // way when it comes cut in two.
  const std::string text =
      std::string(kOpenings[(shape >> 1) % std::size(kOpenings)]) + std::string(rest);
  const std::string_view whole(text);
  const std::string_view first = whole.substr(0, std::min(cut, whole.size()));
  const std::string_view second = whole.substr(first.size());
  const Decoded once = Decode(whole, {}, leadBytes);
  fuzz::Expect(Decode(first, second, leadBytes) == once,
               "decoding in two pieces differs from decoding at once");
  if (once.bytes) {
    const Decoded again = Decode(MakeLiteral(*once.bytes, options, leadBytes), {}, leadBytes);
    fuzz::Expect(again.bytes == once.bytes, "decoded bytes do not go round through MakeLiteral");
  }
  return 0;
}
