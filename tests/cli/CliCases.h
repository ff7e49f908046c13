// The cases that every quillet-cli must give alike, the native one and the Windows one under
// Wine: texts with their options and literals, usage errors whose message is the same on
// every system, the warning, and a large text. Used by QuilletCliTest.cpp and WindowsCliTest.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace quillet::test {

// How a usage error's message goes on after its first line.
inline const std::string kUsageStart =
    "Usage: quillet-cli [--embed] [--percent] [--html] [--codepage=N]";

struct ConversionRow {
  const char* condition;
  std::vector<std::string> arguments;
  std::string input;
  std::string literal;
};

inline const ConversionRow kConversionRows[] = {
    {"no options", {}, R"(say "hi" at 100% in C:\dir)", R"("say \"hi\" at 100% in C:\\dir")"},
    {"percent doubled",
     {"--percent"},
     R"(say "hi" at 100% in C:\dir)",
     R"("say \"hi\" at 100%% in C:\\dir")"},
    {"HTML", {"--html"}, R"(<a href="x">)", R"("&lt;a href=\"x\"&gt;")"},
    {"HTML and percent", {"--html", "--percent"}, "100% & <b>", R"("100%% &amp; &lt;b&gt;")"},
    {"empty input", {}, "", R"("")"},
    {"line breaks", {}, "a\r\nb\r\n", "\"a\\r\\n\"\r\n\"b\\r\\n\"\r\n\"\""},
    {"lone LF and CR copied untranslated", {}, "a\nb\rc", "\"a\nb\rc\""},
    {"NUL bytes", {}, std::string("a\0b", 3), std::string("\"a\0b\"", 5)},
    {"code page 932 keeps 0x95 0x5C", {"--codepage", "932"}, "\x95\x5C", "\"\x95\x5C\""},
    {"code page 1252 is single-byte", {"--codepage", "1252"}, "\x95\x5C", "\"\x95\\\\\""},
    {"code page 0, single-byte here", {"--codepage", "0"}, "\x95\x5C", "\"\x95\\\\\""},
    {"code page 1250 is single-byte", {"--codepage=1250"}, "\x95\x5C", "\"\x95\\\\\""},
    {"code page 1251 is single-byte", {"--codepage", "1251"}, "\x81\x5C", "\"\x81\\\\\""},
    {"DOS code page 437 is single-byte", {"--codepage=437"}, "\xE0\x22", "\"\xE0\\\"\""},
    {"code page 1361 with HTML", {"--codepage", "1361", "--html"}, "\x84<<", "\"\x84<&lt;\""},
    {"lead byte at the end", {"--codepage", "936"}, "\\\x81", "\"\\\\\x81\""},
    {"an option given twice", {"--percent", "--percent"}, "%", R"("%%")"},
    {"code page with =", {"--codepage=932"}, "\x95\x5C", "\"\x95\x5C\""},
    {"any line break", {"--line-breaks=any"}, "a\nb\r", "\"a\\n\"\r\n\"b\\r\"\r\n\"\""},
    {"any line break, value apart", {"--line-breaks", "any"}, "a\nb", "\"a\\n\"\r\n\"b\""},
    {"CR LF line breaks", {"--line-breaks=crlf"}, "a\r\nb", "\"a\\r\\n\"\r\n\"b\""},
    {"control escapes",
     {"--escape-controls"},
     std::string("\0"
                 "1\t\x7F",
                 4),
     R"("\0001\t\177")"},
    {"maximum piece", {"--max-piece=4"}, "abcdef", "\"abcd\"\r\n\"ef\""},
    {"maximum piece, value apart", {"--max-piece", "5"}, "abcdef", "\"abcde\"\r\n\"f\""},
    {"trigraphs", {"--trigraph-safe"}, "?\?=", R"("?\?=")"},
    {"pure ASCII", {"--ascii"}, "\xE9", R"("\351")"},
    {"a lead byte before a byte no trail can be, in octal; a pair with a true trail copied",
     {"--escape-controls", "--codepage=932"},
     "a\x85\"b\x95\\",
     "\"a\\205\\042b\x95\\\""},
    {"pure ASCII, double-byte", {"--ascii", "--codepage=936"}, "\x81\x5C", R"("\201\134")"},
    {"declaration",
     {"--declare=kGreeting"},
     "hi\r\n",
     "inline constexpr char kGreeting[] = \"hi\\r\\n\"\r\n\"\";\r\n"
     "static_assert(sizeof kGreeting / sizeof kGreeting[0] == 4 + 1);\r\n"},
    {"declaration with a value apart",
     {"--declare", "_x9"},
     "",
     "inline constexpr char _x9[] = \"\";\r\nstatic_assert(sizeof _x9 / sizeof _x9[0] == 0 + "
     "1);\r\n"},
    {"a header of the array",
     {"--declare=kHi", "--header"},
     "hi",
     "// standard input, declared by quillet-cli: do not edit.\r\n#pragma once\r\n\r\n"
     "inline constexpr char kHi[] = \"hi\";\r\n"
     "static_assert(sizeof kHi / sizeof kHi[0] == 2 + 1);\r\n"},
    {"a header of a view: its #include outside the namespace",
     {"--declare=kHi", "--view", "--header", "--namespace=app"},
     "hi",
     "// standard input, declared by quillet-cli: do not edit.\r\n#pragma once\r\n"
     "#include <string_view>\r\n\r\nnamespace app {\r\n\r\n"
     "inline constexpr std::string_view kHi{\"hi\", 2};\r\n"
     "static_assert(kHi.data()[kHi.size()] == 0);\r\n\r\n}  // namespace app\r\n"},
    {"a header of a prefixed literal, in nested and inline namespaces",
     {"--declare=kHi", "--prefix=u", "--header", "--namespace=a::b::c", "--inline-namespace=own"},
     "hi",
     "// standard input, declared by quillet-cli: do not edit.\r\n#pragma once\r\n\r\n"
     "namespace a::b::c {\r\ninline namespace own {\r\n\r\n"
     "inline constexpr char16_t kHi[] = u\"hi\";\r\n"
     "static_assert(sizeof kHi / sizeof kHi[0] == 2 + 1);\r\n\r\n"
     "}  // namespace own\r\n}  // namespace a::b::c\r\n"},
    {"a header of an aligned array, in an inline namespace alone",
     {"--declare=kHi", "--align=16", "--header", "--inline-namespace=own"},
     "hi",
     "// standard input, declared by quillet-cli: do not edit.\r\n#pragma once\r\n\r\n"
     "inline namespace own {\r\n\r\n"
     "alignas(16) inline constexpr char kHi[] = \"hi\";\r\n"
     "static_assert(sizeof kHi / sizeof kHi[0] == 2 + 1);\r\n\r\n}  // namespace own\r\n"},
    {"decode", {"--decode"}, "\"a\\n\" // x\n \"\\x41\"", "a\nA"},
    {"decode double-byte", {"--decode", "--codepage=932"}, "\"\x95\x5C\"", "\x95\x5C"},
    {"u8: the UTF-8 bytes, prefix first",
     {"--prefix=u8"},
     "caf\xC3\xA9\r\n",
     "u8\"caf\xC3\xA9\\r\\n\"\r\n\"\""},
    {"u8 with ascii: names", {"--prefix=u8", "--ascii"}, "\xC3\xA9", R"(u8"\u00E9")"},
    {"u: names of four and eight digits",
     {"--prefix=u"},
     "\xC3\xA9\xF0\x9F\x98\x80",
     R"(u"\u00E9\U0001F600")"},
    {"U, value apart", {"--prefix", "U"}, "a\xE2\x82\xAC", R"(U"a\u20AC")"},
    {"L with a piece limit",
     {"--prefix=L", "--max-piece=10"},
     "ab\xF4\x8F\xBF\xBF",
     "L\"ab\"\r\n\"\\U0010FFFF\""},
    {"declared u8",
     {"--prefix=u8", "--declare=k"},
     "a",
     "inline constexpr char8_t k[] = u8\"a\";\r\n"
     "static_assert(sizeof k / sizeof k[0] == 1 + 1);\r\n"},
    {"declared u",
     {"--prefix=u", "--declare=k"},
     "a",
     "inline constexpr char16_t k[] = u\"a\";\r\n"
     "static_assert(sizeof k / sizeof k[0] == 1 + 1);\r\n"},
    {"declared U",
     {"--prefix=U", "--declare=k"},
     "a",
     "inline constexpr char32_t k[] = U\"a\";\r\n"
     "static_assert(sizeof k / sizeof k[0] == 1 + 1);\r\n"},
    {"declared L",
     {"--prefix=L", "--declare=k"},
     "a",
     "inline constexpr wchar_t k[] = L\"a\";\r\n"
     "static_assert(sizeof k / sizeof k[0] == (sizeof(wchar_t) == 2 ? 1 : 1) + 1);\r\n"},
    {"raw u8: the prefix on the first raw piece",
     {"--raw", "--prefix=u8"},
     "caf\xC3\xA9 )\"",
     "u8R\"a(caf\xC3\xA9 )\")a\""},
    {"raw u: names between raw pieces",
     {"--raw", "--prefix=u"},
     "a\xC3\xA9",
     R"--(uR"(a)" "\u00E9" R"()")--"},
    {"an array aligned",
     {"--declare=kData", "--align=64"},
     "ab",
     "alignas(64) inline constexpr char kData[] = \"ab\";\r\n"
     "static_assert(sizeof kData / sizeof kData[0] == 2 + 1);\r\n"},
    {"raw U declared",
     {"--raw", "--prefix=U", "--declare=k"},
     "a",
     "inline constexpr char32_t k[] = UR\"(a)\";\r\n"
     "static_assert(sizeof k / sizeof k[0] == 1 + 1);\r\n"},
    {"a view keeps a NUL byte",
     {"--declare=kText", "--view"},
     std::string("a\0b", 3),
     std::string(
         "#include <string_view>\r\ninline constexpr std::string_view kText{\"a\0b\", 3};\r\n"
         "static_assert(kText.data()[kText.size()] == 0);\r\n",
         125)},
    {"a view of an L literal, a length for each wchar_t",
     {"--declare=k", "--view", "--prefix=L"},
     "\xF0\x9F\x98\x80",
     "#include <string_view>\r\ninline constexpr std::wstring_view k{L\"\\U0001F600\", "
     "sizeof(wchar_t) == 2 ? 2 : 1};\r\nstatic_assert(k.data()[k.size()] == 0);\r\n"},
    {"everything at once",
     {"--percent", "--html", "--line-breaks=any", "--escape-controls", "--max-piece=8",
      "--trigraph-safe", "--ascii", "--codepage=949"},
     "%<\x01\n??\x81\x41",
     "\"%%&lt;\"\r\n\"\\001\\n\"\r\n\"?\\?\"\r\n\"\\201\\101\""},
    {"embed: any bytes, pure ASCII, a piece a line, no trigraph",
     {"--embed"},
     "a\nb?\?=\r\x01\xE9\"",
     "\"a\\n\"\r\n\"b?\\?=\\r\"\r\n\"\\001\\351\\\"\""},
    {"embed keeps a line break rule given",
     {"--embed", "--line-breaks=crlf"},
     "a\r\nb\n",
     "\"a\\r\\n\"\r\n\"b\\n\""},
    {"embed declared: Clang's length warning silenced around the declaration alone",
     {"--embed", "--declare=k"},
     "a",
     "#if defined(__clang__)\r\n#pragma clang diagnostic push\r\n"
     "#pragma clang diagnostic ignored \"-Woverlength-strings\"\r\n#endif\r\n"
     "inline constexpr char k[] = \"a\";\r\n"
     "static_assert(sizeof k / sizeof k[0] == 1 + 1);\r\n"
     "#if defined(__clang__)\r\n#pragma clang diagnostic pop\r\n#endif\r\n"},
    // Raw literals: standard input is read twice through a temporary copy.
    {"raw", {"--raw"}, "say \"hi\" in C:\\dir\r\n", "R\"(say \"hi\" in C:\\dir\r\n)\""},
    {"raw, empty input", {"--raw"}, "", R"--(R"()")--"},
    {"raw with a closer in the text", {"--raw"}, "f(x)\"\n", "R\"a(f(x)\"\n)a\""},
    {"raw with control bytes",
     {"--raw"},
     std::string("a\rb\0"
                 "1",
                 5),
     R"--(R"(a)" "\r" R"(b)" "\000" R"(1)")--"},
    {"raw with a line splice", {"--raw"}, "\\ \n", "R\"(\\ )\" R\"(\n)\""},
    {"raw, percent and HTML",
     {"--raw", "--percent", "--html"},
     "100% <b>",
     R"--(R"(100%% &lt;b&gt;)")--"},
    {"raw pieces", {"--raw", "--max-piece=4"}, "abcdef", R"--(R"(abcd)" R"(ef)")--"},
    {"raw, pure ASCII", {"--raw", "--ascii"}, "\xE9", R"--(R"()" "\351" R"()")--"},
    {"raw double-byte",
     {"--raw", "--codepage=932"},
     "\x95\x5C\x95\n",
     "R\"(\x95\x5C)\" \"\\225\\012\" R\"()\""},
    {"raw, the options that change nothing",
     {"--raw", "--line-breaks=any", "--escape-controls", "--trigraph-safe"},
     "?\?=\n",
     "R\"(?\?=\n)\""},
    {"raw declaration",
     {"--raw", "--declare=kText"},
     "hi",
     "inline constexpr char kText[] = R\"(hi)\";\r\n"
     "static_assert(sizeof kText / sizeof kText[0] == 2 + 1);\r\n"},
};

struct UsageRow {
  std::vector<std::string> arguments;
  std::string problem;
};

// The messages given alike on every system; those on code pages are each system's own.
inline const UsageRow kUsageRows[] = {
    {{"--bogus"}, "The following argument was not expected: --bogus"},
    {{"-p"}, "The following argument was not expected: -p"},
    {{"--codepage"}, "--codepage: 1 required TEXT missing"},
    {{"a.txt", "b.txt"}, "The following argument was not expected: b.txt"},
    {{"--line-breaks=lf"}, "--line-breaks: lf not in {crlf,any}"},
    {{"--max-piece=3"},
     "--max-piece=3 is too small: with these options a piece must hold 4 bytes, the longest "
     "escape"},
    {{"--max-piece=4", "--html"},
     "--max-piece=4 is too small: with these options a piece must hold 5 bytes, the longest "
     "escape"},
    {{"--max-piece=7", "--ascii", "--codepage=932"},
     "--max-piece=7 is too small: with these options a piece must hold 8 bytes, the longest "
     "escape"},
    {{"--max-piece=-5"}, "--max-piece: needs a number of bytes, not '-5'"},
    {{"--max-piece=many"}, "--max-piece: needs a number of bytes, not 'many'"},
    {{"--declare=9lives"}, "--declare: needs a C++ identifier, not '9lives'"},
    {{"--declare=a-b"}, "--declare: needs a C++ identifier, not 'a-b'"},
    {{"--declare=constexpr"}, "--declare: needs a C++ identifier, not 'constexpr'"},
    {{"--declare=k", "--align=48"}, "--align=48 is no power of two"},
    {{"--declare=k", "--align=0"}, "--align=0 is no power of two"},
    {{"--align=16"}, "--align requires --declare"},
    {{"--declare=k", "--view", "--align=16"}, "--view excludes --align"},
    {{"--declare=a__b"}, "--declare: 'a__b' is reserved for the implementation"},
    {{"--declare=_Text"}, "--declare: '_Text' is reserved for the implementation"},
    {{"--declare=main"}, "--declare: 'main' is the program's entry point"},
    {{"--declare=errno"},
     "--declare: 'errno' is a macro of the standard library, the compilers or the Windows "
     "headers"},
    {{"--declare=max"},
     "--declare: 'max' is a macro of the standard library, the compilers or the Windows "
     "headers"},
    {{"--declare="}, "--declare: needs a C++ identifier, not ''"},
    {{"--declare=", "x.txt"}, "--declare: needs a C++ identifier, not ''"},
    {{"--max-piece=", "16"}, "--max-piece: needs a number of bytes, not ''"},
    {{"--decode", "--percent"}, "--percent excludes --decode"},
    {{"--decode", "--declare=x"}, "--declare excludes --decode"},
    {{"-o"}, "-o: 1 required TEXT missing"},
    {{"--prefix=u16"}, "--prefix: u16 not in {u8,u,U,L}"},
    {{"--target=clang"}, "--target: clang not in {msvc,msvc2019,portable,gnu}"},
    {{"--decode", "--target=msvc"}, "--target excludes --decode"},
    {{"--max-piece=0"},
     "--max-piece=0 is too small: with these options a piece must hold 4 bytes, the longest "
     "escape"},
    {{"--decode", "--prefix=u8"}, "--prefix excludes --decode"},
    {{"--max-piece=9", "--prefix=u"},
     "--max-piece=9 is too small: with these options a piece must hold 10 bytes, the longest "
     "escape"},
    {{"--decode", "--raw"}, "--raw excludes --decode"},
    {{"--decode", "--embed"}, "--embed excludes --decode"},
    {{"--view"}, "--view requires --declare"},
    {{"--raw", "--max-piece=3"},
     "--max-piece=3 is too small: with these options a piece must hold 4 bytes, the longest "
     "escape"},
    {{"--raw", "--html", "--max-piece=4"},
     "--max-piece=4 is too small: with these options a piece must hold 5 bytes, the longest "
     "escape"},
    {{"--raw", "--max-piece=7", "--codepage=936"},
     "--max-piece=7 is too small: with these options a piece must hold 8 bytes, the longest "
     "escape"},
    {{"--header"}, "--header requires --declare"},
    {{"--namespace=a"}, "--namespace requires --header or --table"},
    {{"--declare=k", "--inline-namespace=own"}, "--inline-namespace requires --header or --table"},
    {{"--declare=k", "--header", "--namespace=a::"},
     "--namespace: needs C++ identifiers between its ::, not 'a::'"},
    {{"--declare=k", "--header", "--namespace=::a"},
     "--namespace: needs C++ identifiers between its ::, not '::a'"},
    {{"--declare=k", "--header", "--namespace=a:::b"},
     "--namespace: needs C++ identifiers between its ::, not 'a:::b'"},
    {{"--declare=k", "--header", "--namespace=a:b"},
     "--namespace: needs C++ identifiers between its ::, not 'a:b'"},
    {{"--declare=k", "--header", "--namespace=a::class"},
     "--namespace: needs C++ identifiers between its ::, not 'a::class'"},
    {{"--declare=k", "--header", "--namespace=app::_Impl"},
     "--namespace: '_Impl' is reserved for the implementation"},
    {{"--declare=k", "--header", "--namespace=errno"},
     "--namespace: 'errno' is a macro of the standard library, the compilers or the Windows "
     "headers"},
    {{"--declare=k", "--header", "--namespace="},
     "--namespace: needs C++ identifiers between its ::, not ''"},
    {{"--declare=k", "--header", "--inline-namespace=a::b"},
     "--inline-namespace: needs a C++ identifier, not 'a::b'"},
    {{"--declare=k", "--header", "--inline-namespace=__own"},
     "--inline-namespace: '__own' is reserved for the implementation"},
    {{"--table=t", "--declare=k"}, "--declare excludes --table"},
    {{"--table=t", "--prefix=u"},
     "--table writes each path's bytes: --prefix is not taken with it"},
    {{"--table=t", "--percent"},
     "--table writes each path's bytes: --percent is not taken with it"},
    {{"--table=9t"}, "--table: needs a C++ identifier, not '9t'"},
    {{"--decode", "--namespace=a"}, "--namespace excludes --decode"},
    {{"--decode", "--table=a"}, "--table excludes --decode"},
};

inline const std::string kWarning =
    "quillet-cli: warning: the literal holds a control byte (a lone LF or CR, or another) "
    "inside its quotes and will not compile; --escape-controls writes them as escapes, "
    "--line-breaks=any ends a line at a lone LF or CR\n";

struct WarningRow {
  const char* condition;
  std::vector<std::string> arguments;
  std::string input;
  bool warns;
};

inline const WarningRow kWarningRows[] = {
    {"CR LF only", {}, "a\r\nb\r\n", false},
    {"a tab", {}, "a\tb", false},
    {"Unix line breaks", {}, "a\nb\nc\n", true},
    {"a lone CR", {}, "a\rb", true},
    {"an escape character", {}, "\x1B[1m", true},
    {"line breaks taken as lines", {"--line-breaks=any"}, "a\nb\r", false},
    {"control bytes with any line break", {"--line-breaks=any"}, "a\x01", true},
    {"control bytes escaped", {"--escape-controls"}, "a\n\x01\x7F", false},
    {"a control trail byte", {"--codepage=932"}, "\x95\n", false},
};

// Some MiB of text full of what the conversion changes. The program reads 64 KiB at a
// time; each read ends alternately with a lead byte and with the CR of a CR LF.
inline std::string LargeText() {
  static constexpr std::string_view kPieces[] = {"int main() {\r\n",
                                                 "  printf(\"%d\\n\", x);\r\n",
                                                 "\x95\x5C",
                                                 "\x81\x22",
                                                 "a & b < c > d",
                                                 "\r",
                                                 "\n",
                                                 "\x95",
                                                 "\\\\server\\share",
                                                 "50%"};
  std::string text;
  std::uint32_t state = 1252;
  while (text.size() < 5 * 1024 * 1024 + 123) {
    state = state * 1664525u + 1013904223u;
    text += kPieces[(state >> 8) % std::size(kPieces)];
  }
  constexpr std::size_t kRead = 64 * 1024;
  for (std::size_t at = kRead; at + 1 < text.size(); at += kRead) {
    const bool leadByte = (at / kRead) % 2 == 0;
    text[at - 2] = 'a';  // never a lead byte, so the next byte starts a character
    text[at - 1] = leadByte ? '\x95' : '\r';
    text[at] = leadByte ? '\x5C' : '\n';
  }
  return text;
}

}  // namespace quillet::test
