// Writes the compiler test's cases: generated texts, each converted by the built quillet-cli
// with one option set into a declaration, and three source files that include the
// declarations and list them with their texts: one compiled as it is, one with trigraphs on
// (the trigraph-safe literals), one read as code page 932, one of prefixed literals of UTF-8
// texts, one of the --embed literals, which every compiler must take under strict warnings,
// and one a code page of the Unicode literals of every character it has, with that text as
// iconv decodes it to compare with.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "IconvCharacters.h"

namespace {

struct Text {
  std::string name;
  std::string bytes;
};

// The digits of a raw literal's delimiter, spelled here apart from the program's own.
constexpr std::string_view kNameDigits =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::uint32_t g_state = 16380;
unsigned NextBelow(unsigned bound) {
  g_state = g_state * 1664525u + 1013904223u;
  return (g_state >> 8) % bound;
}

std::vector<Text> Texts() {
  std::vector<Text> texts;
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    all.push_back(static_cast<char>(byte));
  }
  texts.push_back({"every_byte", all});
  // For the default mode: every byte that compiles raw, and CR LF line breaks.
  std::string printable = "\t\r\n";
  for (int byte = 0x20; byte < 256; ++byte) {
    printable.push_back(static_cast<char>(byte));
    if (byte % 32 == 0) {
      printable += "\r\n";
    }
  }
  printable.erase(printable.find('\x7F'), 1);
  texts.push_back({"printable_crlf", printable});
  texts.push_back({"lone_breaks", "a\nb\rc\r\n\n\r\rd\n\r"});
  // Every trigraph, after one to four question marks (spelled apart here, since this file is
  // compiled too).
  std::string trigraphs;
  for (const char third : std::string("=/'()!<>-")) {
    for (int marks = 1; marks <= 4; ++marks) {
      trigraphs += std::string(marks, '?') + third + " ";
    }
  }
  texts.push_back({"trigraphs", trigraphs + "?\r\n?" + "?"});
  texts.push_back({"percents", "100% %d %s %% %%% \\ \"q\" 50%\r\n%"});
  std::string longLine;
  while (longLine.size() < 40000) {
    longLine += "a long line with \"quotes\", \\backslashes\\ and \x01\x02 controls; ";
  }
  texts.push_back({"long_line", longLine});
  // Raw literals: the closers of every name of up to two characters, so that the delimiter has
  // three; runs of a backslash, blanks and a line break, which compilers take for a splice.
  std::string closers = ")\"";
  for (const char first : kNameDigits) {
    closers += std::string(")") + first + "\"";
    for (const char second : kNameDigits) {
      closers += std::string(")") + first + second + "\"\r\n";
    }
  }
  texts.push_back({"closers", closers});
  texts.push_back(
      {"splices", "a\\\nb\\\r\nc\\ \nd\\\t\r\ne\\ \t \nf\\ x\n\\\\ \n\\ \x01\n\\ \rg\\ "});
  texts.push_back({"piece_limit", std::string(16380, 'p')});
  texts.push_back({"piece_limit_and_one", std::string(16379, 'p') + "\r\n"});
  for (int round = 0; round < 3; ++round) {
    std::string random;
    for (int i = 0; i < 3000; ++i) {
      // Often the bytes that matter, otherwise any byte.
      static const std::string kSpecial = "\\\"%?\r\n\x95\x5C\x81\x22\t0718";
      random.push_back(NextBelow(3) == 0 ? kSpecial[NextBelow(kSpecial.size())]
                                         : static_cast<char>(NextBelow(256)));
    }
    texts.push_back({"random_" + std::to_string(round), random});
  }
  return texts;
}

// Valid code page 932 text: characters whose trail byte is a backslash, a quote-free mix of
// ASCII, and CR LF line breaks.
std::string Japanese() {
  static const char* const kCharacters[] = {"\x95\x5C", "\x83\x5C", "\x94\x5C", "\x81\x40",
                                            "\x81\x5B", "\x82\xA0", "\x88\x9F", "\xE0\x40"};
  std::string text;
  for (int i = 0; i < 400; ++i) {
    text += kCharacters[NextBelow(8)];
    if (NextBelow(5) == 0) {
      text += "\\\"%?";
    }
    if (NextBelow(20) == 0) {
      text += "\r\n";
    }
  }
  return text;
}

// The UTF-8 of a code point.
std::string Utf8(char32_t value) {
  if (value < 0x80) {
    return std::string(1, static_cast<char>(value));
  }
  std::string bytes;
  const int continuations = value < 0x800 ? 1 : value < 0x10000 ? 2 : 3;
  constexpr unsigned kLeads[] = {0, 0xC0, 0xE0, 0xF0};
  bytes.push_back(static_cast<char>(kLeads[continuations] | (value >> (6 * continuations))));
  for (int k = continuations - 1; k >= 0; --k) {
    bytes.push_back(static_cast<char>(0x80 | ((value >> (6 * k)) & 0x3F)));
  }
  return bytes;
}

// UTF-8 texts: the first and last character of each length, each followed by a digit or
// letter that would lengthen an escape that let it; random characters of every length with
// the bytes the conversion changes; and a long one for the piece limit.
std::vector<Text> Utf8Texts() {
  std::vector<Text> texts;
  std::string limits = "\\\"%?\t";
  for (const char32_t value :
       {0x80u, 0xE9u, 0x7FFu, 0x800u, 0xFFFDu, 0xFFFFu, 0x10000u, 0x1F600u, 0x10FFFFu}) {
    for (const char* after : {"0", "F", "7", "a", "\r\n"}) {
      limits += Utf8(value) + after;
    }
  }
  texts.push_back({"utf8_limits", limits});
  std::string random;
  for (int i = 0; i < 3000; ++i) {
    const unsigned kind = NextBelow(10);
    char32_t value = kind < 5   ? 0x20 + NextBelow(0x5F)
                     : kind < 7 ? 0x80 + NextBelow(0x780)
                     : kind < 9 ? 0x800 + NextBelow(0xF800)
                                : 0x10000 + NextBelow(0x100000);
    if (value >= 0xD800 && value <= 0xDFFF) {
      value = 0x1;  // a control byte instead of a surrogate, which UTF-8 has not
    }
    random += NextBelow(40) == 0 ? std::string("\r\n") : Utf8(value);
  }
  texts.push_back({"utf8_random", random});
  std::string longText;
  while (longText.size() < 40000) {
    longText += "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \"quoted\" ";
  }
  texts.push_back({"utf8_long", longText});
  return texts;
}

// A text of exactly `units` code units in UTF-`unitBits` (8, 16 or 32): lines with quotes,
// backslashes and characters of one to four bytes, filled up with ASCII.
std::string TextOfUnits(std::size_t units, int unitBits) {
  static const std::string_view kPieces[] = {"say \"hi\" in C:\\dir ", "\xC3\xA9", "\xE2\x82\xAC",
                                             "\xF0\x9F\x98\x80", "\r\n"};
  const auto unitsOf = [unitBits](std::string_view piece) -> std::size_t {
    if (unitBits == 8) return piece.size();
    const bool four = static_cast<unsigned char>(piece[0]) >= 0xF0;
    if (static_cast<unsigned char>(piece[0]) >= 0x80) return unitBits == 16 && four ? 2 : 1;
    return piece.size();
  };
  std::string text;
  std::size_t count = 0;
  for (std::size_t k = 0;; ++k) {
    const std::string_view piece = kPieces[k % std::size(kPieces)];
    if (count + unitsOf(piece) > units) break;
    text += piece;
    count += unitsOf(piece);
  }
  return text + std::string(units - count, 'x');
}

// A code page's text of every character past ASCII that iconv has for it, each byte that no
// lead byte starts and each pair that one does (`leads`, "" for none), among ASCII with the
// bytes the conversion escapes and CR LF line breaks; and the same text as iconv decodes it,
// whole, as some code pages join a letter and the mark after it. A byte below 0x80 is ASCII in
// every code page, where iconv reads one otherwise too (Johab's 0x5C, the won sign): there the
// characters between the ASCII are decoded apart.
struct CodePageText {
  std::string bytes;
  std::string utf8;
};
CodePageText EveryCharacter(const std::string& codePage, const std::string& leads) {
  quillet::test::IconvDecoder iconv(static_cast<unsigned>(std::stoul(codePage)));
  if (!iconv.IsOpen()) {
    std::cerr << "iconv has no code page " << codePage << "\n";
    std::exit(1);
  }
  const auto isLead = [&leads](unsigned char byte) {
    for (std::size_t k = 0; k + 1 < leads.size(); k += 2) {
      if (byte >= static_cast<unsigned char>(leads[k]) &&
          byte <= static_cast<unsigned char>(leads[k + 1])) {
        return true;
      }
    }
    return false;
  };
  static const std::string kAscii[] = {"\\", "\"", "%", "?", "0", "a", "F", "\t"};
  bool asciiAsIs = true;
  std::string decoded;
  for (const std::string& ascii : kAscii) {
    asciiAsIs = asciiAsIs && iconv.Decode(ascii, decoded) && decoded == ascii;
  }
  CodePageText text;
  std::string between;  // the characters since the last ASCII, where iconv's ASCII differs
  const auto decodeBetween = [&] {
    if (!between.empty() && !iconv.Decode(between, decoded)) {
      std::cerr << "iconv does not decode its own characters of code page " << codePage << "\n";
      std::exit(1);
    }
    text.utf8 += between.empty() ? "" : decoded;
    between.clear();
  };
  std::size_t count = 0;
  for (const std::string& character : iconv.Characters(isLead)) {
    text.bytes += character;
    between += asciiAsIs ? "" : character;
    std::string ascii;
    if (NextBelow(4) == 0) {
      ascii += kAscii[NextBelow(std::size(kAscii))];
    }
    if (++count % 40 == 0) {
      ascii += "\r\n";
    }
    text.bytes += ascii;
    if (!asciiAsIs && !ascii.empty()) {
      decodeBetween();
      text.utf8 += ascii;
    }
  }
  if (asciiAsIs) {
    if (!iconv.Decode(text.bytes, text.utf8)) {
      std::cerr << "iconv does not decode its own characters of code page " << codePage << "\n";
      std::exit(1);
    }
  } else {
    decodeBetween();
  }
  return text;
}

struct OptionSet {
  std::string name;
  std::string arguments;
  bool percent = false;
  std::size_t maxPiece = 0;
  bool html = false;
  bool raw = false;
};

struct Case {
  std::string name;
  std::string textPath;
  std::string literalPath;
  OptionSet options;
};

bool Convert(const std::string& cli, const OptionSet& options, const std::string& textPath,
             const std::string& literalPath, const std::string& name) {
  const std::string command = "'" + cli + "' " + options.arguments + " --declare=" + name +
                              " -o '" + literalPath + "' '" + textPath + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) {
    std::cerr << "failed: " << command << "\n";
    return false;
  }
  return true;
}

// A generated source that includes the declarations of `cases`, opened up to the first entry
// of its table `table` of `type`.
std::ofstream OpenTable(const std::string& path, const std::string& type, const std::string& table,
                        const std::vector<Case>& cases) {
  std::ofstream out(path, std::ios::binary);
  out << "// Generated by MakeCompiledCases: the declarations and what they must hold.\n"
      << "#include \"CompiledCase.h\"\n\n";
  for (const Case& one : cases) {
    out << "#include \"" << one.literalPath << "\"\n";
  }
  out << "\nextern const quillet::test::" << type << " " << table << "[];\n"
      << "const quillet::test::" << type << " " << table << "[] = {\n";
  return out;
}

// The table of cases in code units: the arrays of prefixed literals, or (`views`) the string
// views of literals of any prefix, through their data and size.
void WriteUnicodeTable(const std::string& path, const std::string& table,
                       const std::vector<Case>& cases, bool views) {
  std::ofstream out = OpenTable(path, "CompiledUnicodeCase", table, cases);
  for (const Case& one : cases) {
    const std::string& name = one.name;
    out << "    {\"" << name << "\", " << (views ? name + ".data()" : name) << ", sizeof " << name
        << "[0], "
        << (views ? name + ".size()" : "sizeof " + name + " / sizeof " + name + "[0] - 1") << ", \""
        << one.textPath << "\", \"" << one.literalPath << "\", "
        << (one.options.raw ? "true" : "false") << ", " << one.options.maxPiece << "},\n";
  }
  out << "    {nullptr, nullptr, 0, 0, nullptr, nullptr, false, 0},\n};\n";
}

void WriteTable(const std::string& path, const std::string& table, const std::vector<Case>& cases) {
  std::ofstream out = OpenTable(path, "CompiledCase", table, cases);
  for (const Case& one : cases) {
    out << "    {\"" << one.name << "\", " << one.name << ", sizeof " << one.name << " - 1, \""
        << one.textPath << "\", \"" << one.literalPath << "\", "
        << (one.options.percent ? "true" : "false") << ", " << (one.options.html ? "true" : "false")
        << ", " << (one.options.raw ? "true" : "false") << ", " << one.options.maxPiece << "},\n";
  }
  out << "    {nullptr, nullptr, 0, nullptr, nullptr, false, false, false, 0},\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: MakeCompiledCases QUILLET_CLI OUTPUT_FOLDER\n";
    return 2;
  }
  const std::string cli = argv[1];
  const std::string folder = argv[2];
  const std::string safe = "--line-breaks=any --escape-controls";
  const std::vector<OptionSet> everyText = {
      {"safe", safe},
      {"safe_pieces", safe + " --max-piece=16380", false, 16380},
      {"safe_small_pieces", safe + " --max-piece=9", false, 9},
      {"safe_trigraphs", safe + " --trigraph-safe"},
      {"safe_ascii", safe + " --ascii"},
      {"safe_all", safe + " --trigraph-safe --ascii --max-piece=16380", false, 16380},
      {"raw", "--raw", false, 0, false, true},
      {"raw_pieces", "--raw --max-piece=16380", false, 16380, false, true},
      {"raw_small_pieces", "--raw --max-piece=9", false, 9, false, true},
      {"raw_ascii", "--raw --ascii --max-piece=100", false, 100, false, true},
      {"raw_html", "--raw --html", false, 0, true, true},
  };
  std::vector<Case> plain;
  std::vector<Case> trigraphSafe;
  std::vector<Case> japanese;
  std::vector<Case> embedded;
  const OptionSet embed{"embed", "--embed", false, 16380};
  const auto add = [&](std::vector<Case>& cases, const Text& text, const OptionSet& options) {
    const std::string name = "k_" + text.name + "_" + options.name;
    const std::string textPath = folder + "/" + text.name + ".txt";
    std::ofstream(textPath, std::ios::binary) << text.bytes;
    const std::string literalPath = folder + "/" + name + ".inc";
    if (!Convert(cli, options, textPath, literalPath, name)) {
      std::exit(1);
    }
    const bool safe = options.arguments.find("--trigraph-safe") != std::string::npos;
    (&cases == &plain && safe ? trigraphSafe : cases)
        .push_back({name, textPath, literalPath, options});
  };
  // Made once: the texts come from one random sequence, and each is written to its file once.
  const std::vector<Text> texts = Texts();
  for (const Text& text : texts) {
    for (const OptionSet& options : everyText) {
      add(plain, text, options);
    }
    add(embedded, text, embed);
    if (text.name == "printable_crlf" || text.name == "long_line") {
      add(plain, text, {"default", ""});
      add(plain, text, {"default_pieces", "--max-piece=16380", false, 16380});
    }
    if (text.name == "percents") {
      add(plain, text, {"default_percent", "--percent", true});
      add(plain, text, {"safe_percent", safe + " --percent", true});
      add(plain, text, {"raw_percent", "--raw --percent --html", true, 0, true, true});
    }
    if (text.name.rfind("random", 0) == 0 || text.name == "every_byte") {
      for (const char* codePage : {"932", "936", "949", "950", "1361"}) {
        add(plain, text,
            {std::string("ascii_") + codePage,
             safe + " --ascii --max-piece=100 --codepage=" + codePage, false, 100});
      }
    }
  }
  const Text japaneseText{"japanese", Japanese()};
  add(japanese, japaneseText, {"default_932", "--codepage=932"});
  // Read in whatever encoding the compiler assumes, the bytes stay those of code page 932.
  add(embedded, japaneseText, {"embed_932", "--embed --codepage=932", false, 16380});
  add(japanese, japaneseText, {"safe_932", safe + " --codepage=932 --trigraph-safe"});
  add(japanese, japaneseText, {"pieces_932", safe + " --codepage=932 --max-piece=16", false, 16});
  // Lead bytes before bytes that are no trail: a quote, a semicolon, a digit, a control byte.
  const Text noTrails{"japanese_no_trails",
                      "a\x85\"b\x95;\x81"
                      "1\x88\x01\x95\\\x81\x40\x95\"\r\n"};
  add(japanese, noTrails, {"safe_932", safe + " --codepage=932"});
  // Lead bytes before trails that make no character of the code page, which the compiler,
  // reading the file as code page 932, would refuse to convert if they were left as they are.
  const Text noCharacters{"japanese_no_characters",
                          "a\x85\x5C"
                          "b\x85\x40\x86\x9F\x95\x5C\x81\x40\r\n"};
  add(japanese, noCharacters, {"safe_932", safe + " --codepage=932"});
  add(japanese, noCharacters,
      {"raw_safe_932", "--raw --escape-controls --codepage=932", false, 0, false, true});
  // With a closer, and characters whose trail byte is a backslash before blanks and line breaks.
  const Text japaneseRaw{"japanese_raw",
                         japaneseText.bytes + ")\"\x95\x5C \r\n\x95\x5C\n\x95\x5C\t\n"};
  add(japanese, japaneseRaw, {"raw_932", "--raw --codepage=932", false, 0, false, true});
  add(japanese, japaneseRaw,
      {"raw_pieces_932", "--raw --codepage=932 --max-piece=16", false, 16, false, true});
  add(japanese, japaneseRaw,
      {"raw_ascii_932", "--raw --codepage=932 --ascii", false, 0, false, true});
  std::vector<Case> unicode;
  const std::vector<Text> utf8Texts = Utf8Texts();
  for (const Text& text : utf8Texts) {
    for (const char* prefix : {"u8", "u", "U", "L"}) {
      const std::string name = prefix == std::string("u8")  ? "u8"
                               : prefix == std::string("u") ? "u16"
                               : prefix == std::string("U") ? "u32"
                                                            : "wide";
      const std::string option = std::string("--prefix=") + prefix;
      add(unicode, text, {name, option});
      add(unicode, text, {name + "_embed", option + " --embed", false, 16380});
      add(unicode, text,
          {name + "_safe_pieces", option + " " + safe + " --max-piece=10", false, 10});
      add(unicode, text, {name + "_ascii_trigraphs", option + " --ascii --trigraph-safe"});
      add(unicode, text, {name + "_raw", option + " --raw", false, 0, false, true});
      add(unicode, text,
          {name + "_raw_ascii_pieces", option + " --raw --ascii --max-piece=10", false, 10, false,
           true});
    }
  }
  // String views, which keep NUL bytes: of every byte, and of the UTF-8 texts with each prefix.
  std::vector<Case> views;
  for (const Text& text : texts) {
    if (text.name == "every_byte") {
      add(views, text, {"view", safe + " --view"});
      add(views, text, {"raw_view", "--raw --view", false, 0, false, true});
      add(views, text, {"embed_view", "--embed --view"});
    }
  }
  for (const Text& text : utf8Texts) {
    for (const char* prefix : {"u8", "u", "U", "L"}) {
      add(views, text,
          {std::string("view_") + (*prefix == 'u' && prefix[1] == '8' ? "u8"
                                   : *prefix == 'u'                   ? "u16"
                                   : *prefix == 'U'                   ? "u32"
                                                                      : "wide"),
           std::string("--prefix=") + prefix + " --view"});
    }
  }
  // The compiler targets at their limits and just over them, where an array takes the literal's
  // place; the pieces of a literal are kept within 16,380 bytes.
  struct Target {
    const char* name;
    bool wholeLimit;  // a literal of at most 65,535 bytes with its terminator
  };
  const Target targets[] = {
      {"msvc", false}, {"msvc2019", true}, {"portable", true}, {"gnu", false}};
  for (const std::size_t units : {65534, 65535, 65537}) {
    const Text text{"units8_" + std::to_string(units), TextOfUnits(units, 8)};
    for (const Target& target : targets) {
      const bool gnu = std::string_view(target.name) == "gnu";
      if (units == 65537 && !gnu) {
        continue;  // only to show what Clang's -pedantic refuses
      }
      const bool array = target.wholeLimit && units > 65534;
      add(plain, text,
          {target.name, safe + " --target=" + target.name, false,
           gnu || array ? 0 : std::size_t{16380}});
    }
    if (units == 65535) {
      add(views, text, {"view_portable", safe + " --view --target=portable"});
    }
    if (units == 65537) {
      add(embedded, text, embed);  // one literal, over Clang's -pedantic length
    }
  }
  for (const auto& [prefix, bits, atLimit] :
       {std::tuple{"u", 16, std::size_t{32766}}, std::tuple{"U", 32, std::size_t{16382}},
        std::tuple{"u8", 8, std::size_t{65534}}}) {
    for (const std::size_t units : {atLimit, atLimit + 1}) {
      const Text text{"units" + std::to_string(bits) + "_" + std::to_string(units),
                      TextOfUnits(units, bits)};
      for (const char* target : {"msvc2019", "portable"}) {
        add(unicode, text,
            {std::string(target) + "_" + prefix,
             std::string("--prefix=") + prefix + " " + safe + " --target=" + target, false,
             units == atLimit ? std::size_t{16380} : 0});
      }
    }
  }
  // Every character of each double-byte code page in every form a prefix has, the arrays that
  // a literal too long for msvc2019 becomes among them; and every character of each single-byte
  // code page iconv has, as u8 and u.
  struct DoubleByte {
    const char* number;
    std::string leads;
  };
  const DoubleByte doubleByte[] = {{"932", "\x81\x9F\xE0\xFC"},
                                   {"936", "\x81\xFE"},
                                   {"949", "\x81\xFE"},
                                   {"950", "\x81\xFE"},
                                   {"1361", "\x84\xD3\xD8\xDE\xE0\xF9"}};
  const auto addCodePage = [&](std::vector<Case>& cases, const std::string& number,
                               const std::string& leads, const std::vector<OptionSet>& sets) {
    const CodePageText text = EveryCharacter(number, leads);
    const std::string textPath = folder + "/cp" + number + "_every.txt";
    const std::string utf8Path = folder + "/cp" + number + "_every.utf8.txt";
    std::ofstream(textPath, std::ios::binary) << text.bytes;
    std::ofstream(utf8Path, std::ios::binary) << text.utf8;
    for (OptionSet options : sets) {
      const std::string name = "k_cp" + number + "_" + options.name;
      options.arguments += " --codepage=" + number;
      const std::string literalPath = folder + "/" + name + ".inc";
      if (!Convert(cli, options, textPath, literalPath, name)) {
        std::exit(1);
      }
      cases.push_back({name, utf8Path, literalPath, options});
    }
  };
  const std::vector<OptionSet> everyForm = {
      {"u8", "--prefix=u8"},
      {"u8_ascii_pieces", "--prefix=u8 --ascii --max-piece=10", false, 10},
      {"u16", "--prefix=u"},
      {"u16_raw_pieces", "--prefix=u --raw --max-piece=16380", false, 16380, false, true},
      {"u32_msvc2019", "--prefix=U --target=msvc2019"},
      {"wide_raw", "--prefix=L --raw", false, 0, false, true},
  };
  for (const DoubleByte& codePage : doubleByte) {
    std::vector<Case> cases;
    addCodePage(cases, codePage.number, codePage.leads, everyForm);
    WriteUnicodeTable(folder + "/CodePage" + codePage.number + "Cases.cpp",
                      std::string("kCodePage") + codePage.number + "Cases", cases, false);
  }
  std::vector<Case> singleByte;
  for (const char* number : {"437",  "737",  "775",  "850",  "852",  "855",  "857",  "858", "860",
                             "861",  "862",  "863",  "864",  "865",  "866",  "869",  "874", "1250",
                             "1251", "1252", "1253", "1254", "1255", "1256", "1257", "1258"}) {
    addCodePage(singleByte, number, "", {{"u8", "--prefix=u8"}, {"u16", "--prefix=u"}});
  }
  WriteUnicodeTable(folder + "/CodePageSingleByteCases.cpp", "kCodePageSingleByteCases", singleByte,
                    false);
  WriteUnicodeTable(folder + "/UnicodeCases.cpp", "kUnicodeCases", unicode, false);
  WriteUnicodeTable(folder + "/ViewCases.cpp", "kViewCases", views, true);
  WriteTable(folder + "/PlainCases.cpp", "kPlainCases", plain);
  WriteTable(folder + "/TrigraphCases.cpp", "kTrigraphCases", trigraphSafe);
  WriteTable(folder + "/JapaneseCases.cpp", "kJapaneseCases", japanese);
  WriteTable(folder + "/EmbedCases.cpp", "kEmbedCases", embedded);
  return 0;
}
