// Options: each option once, with what it does to the command line. The values were judged
// before they are applied (CommandLine), so each apply takes a value it can read.
#include "Options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "CodePages.h"
#include "CommandLine.h"
#include "Targets.h"

namespace quillet::cli {

namespace {

// Gives a reference into the command line, so that an apply's assignment through it lands there;
// with a copy the setting would be lost.
ConversionOptions& Conversion(CommandLine& commandLine) { return commandLine.code.conversion; }

// A number of bytes; one too large for memory is as good as no limit, so it is taken as the
// largest the conversion can count.
std::size_t Bytes(std::string_view text) {
  unsigned long long number = 0;
  // from_chars takes the two ends of the text, so the view needs no terminating NUL, and it reads
  // decimal digits without regard to the locale.
  std::from_chars(text.data(), text.data() + text.size(), number);
  // The comparison is made in unsigned long long, before the cast. Where size_t has 32 bits,
  // 4294967297 would otherwise wrap round to 1; here it becomes 2147483647. Half the range also
  // leaves room to add to the limit without wrapping.
  return static_cast<std::size_t>(std::min<unsigned long long>(number, SIZE_MAX / 2));
}

}  // namespace

// One static table, which the returned span only points into. Entries refer to one another by
// spelling: `needs`, `excludes` and `sets` hold names such as "--declare", so renaming an option
// means changing those strings, and the texts that mention it, as well. A field left out of an
// entry takes its default from Option: no value, not taken with --decode, shown in the synopsis,
// not in the panel. --help and --version have no apply, so it must be tested for null, or those
// two handled first, before it is called.
std::span<const Option> Options() {
  using V = OptionValue;
  // Designated initializers must follow the order in which Option declares its fields, so `sets`
  // stands before `apply` and `panel` comes last. Each apply is a lambda without captures, as it
  // has to convert to a plain function pointer; all it can work with is the command line and the
  // value it is handed. Some texts come from calls such as CodePageDescription() and
  // TargetDescription(). The table keeps them as views, so the characters behind them must live as
  // long as the table does.
  static const Option kOptions[] = {
      {.name = "--embed",
       .summary = "for a file embedded in a build: any bytes give a literal that every compiler "
                  "takes with no warning",
       .more =
           ", -pedantic -Werror too, and reads as exactly those bytes whatever source encoding it "
           "assumes. The same as $sets (a --target or --line-breaks given is kept), and with "
           "--declare, Clang's warning for a literal over 65,536 bytes is silenced around the "
           "declaration alone",
       .sets = "--ascii --escape-controls --line-breaks=any --trigraph-safe --target=msvc",
       // Silencing the length warning around the declaration is the only way Clang's
       // -pedantic takes a long literal.
       .apply = [](CommandLine& c, std::string_view) { c.code.quietLength = true; },
       .panel = {.group = "Text",
                 .label = "A file embedded in a build",
                 .note =
                     "Every compiler takes its literal and reads it as the file's bytes: the same "
                     "as $sets; a compiler or an end of pieces chosen here is kept."}},
      {.name = "--percent",
       .summary = "double every percent sign, for a printf format",
       .apply = [](CommandLine& c, std::string_view) { Conversion(c).doublePercent = true; }},
      {.name = "--html",
       .summary = "also escape &, < and > as HTML entities",
       .apply = [](CommandLine& c, std::string_view) { Conversion(c).html = true; }},
      {.name = "--codepage",
       .value = V::kCodePage,
       .valueShown = "N",
       .summary = "the text's code page",
       .more = CodePageDescription(),
       .decodes = true,
       .apply =
           [](CommandLine& c, std::string_view text) {
             // The text is read again from its spelling, since an apply is handed only the words
             // of the command line and no result of an earlier check.
             const CodePage codePage = CodePageWritten(text);
             // leadBytes is dereferenced without a test here, so the value must already have been
             // found to name a code page that has them. The same holds for --prefix and --target,
             // which dereference what PrefixFromSpelling and TargetFromName give.
             c.leadBytes = *codePage.leadBytes;
             // Kept apart from the number, so that a code page asked for can be told from one that
             // merely stands in the field.
             c.codePageGiven = true;
             c.codePage = codePage.number;
           },
       .panel = {.group = "Text",
                 .label = "Code page of a file's bytes",
                 .entries = CodePagePanelEntries(),
                 .note = CodePagePanelNote()}},
      {.name = "--line-breaks",
       .value = V::kChoice,
       .valueShown = "crlf|any",
       .valueInHelp = "any",
       .summary = "a lone LF or CR also ends a piece, written as \\n or \\r",
       .more = " (crlf, the default: only CR LF does)",
       .apply =
           [](CommandLine& c, std::string_view text) {
             // Every word but "any" means kCrLf. That is right for the two words in valueShown; a
             // third one added there would be taken as crlf until this line knows it.
             Conversion(c).lineBreaks = text == "any" ? LineBreaks::kAny : LineBreaks::kCrLf;
           },
       .panel = {.group = "Pieces",
                 .label = "Pieces end at",
                 .entries = "crlf: CR LF only|any: CR LF, a lone LF and a lone CR"}},
      {.name = "--escape-controls",
       .summary = "every other control byte as an escape (\\t, \\001, ...)",
       .more = ", and a double-byte character whose second byte is one or below 0x40, or that the "
               "code page lacks, as octal escapes",
       .apply = [](CommandLine& c, std::string_view) { Conversion(c).escapeControls = true; },
       .panel = {.group = "Escapes", .label = "Escape control bytes"}},
      {.name = "--max-piece",
       .value = V::kBytes,
       .valueShown = "N",
       .summary = "no quoted piece longer than N bytes between its quotes",
       .apply = [](CommandLine& c, std::string_view text) { Conversion(c).maxPiece = Bytes(text); },
       .panel = {.group = "Pieces",
                 .label = "Longest piece, in bytes",
                 .note = "One widely used compiler refuses pieces over 16380 bytes.",
                 .placeholder = "no limit"}},
      {.name = "--trigraph-safe",
       .summary = "a ? after a ? written as \\?, so no trigraph can form",
       .apply = [](CommandLine& c, std::string_view) { Conversion(c).trigraphSafe = true; },
       .panel = {.group = "Escapes", .label = "No trigraph can form"}},
      {.name = "--ascii",
       .summary = "every byte of 0x80 and above as an octal escape",
       .apply = [](CommandLine& c, std::string_view) { Conversion(c).ascii = true; },
       .panel = {.group = "Escapes", .label = "ASCII only"}},
      {.name = "--raw",
       .summary = "raw string literal pieces R\"d(...)d\" holding the text as it is",
       .more = ", d the shortest name (none, a to 9, aa, ...) that no )d\" of the text can close "
               "early. Line breaks stand in the pieces as they are, and a compiler reads each, CR "
               "LF or LF, as LF. A lone CR, another control byte but tab, and with --ascii a byte "
               "of 0x80 and above, go escaped in an ordinary piece between two raw ones. "
               "--percent, --html, --codepage, --ascii, --prefix (u, U and L put names in the "
               "ordinary pieces) and --max-piece apply; --line-breaks, --escape-controls and "
               "--trigraph-safe change nothing. a)\"b\\ gives R\"a(a)\"b\\)a\"",
       .apply = [](CommandLine& c, std::string_view) { c.code.raw = true; },
       .panel = {.group = "Form", .label = "Raw string literal"}},
      {.name = "--prefix",
       .value = V::kChoice,
       .valueShown = "u8|u|U|L",
       .summary = "a Unicode literal of the text, which must be UTF-8, or with --codepage that "
                  "code page's",
       .more = ". With --codepage=N the text's characters are those of code page N, as this system "
               "maps them to Unicode, and a byte or pair of bytes that is none of them stops the "
               "run at its byte offset. The prefix opens the first piece. u8 keeps the UTF-8 bytes "
               "(with --ascii: universal character names); u, U and L write each character past "
               "ASCII as a name, \\u00E9 or \\U0001F600, and the compiler makes the code units: "
               "with u, the bytes C3 A9 give u\"\\u00E9\"",
       .apply = [](CommandLine& c,
                   std::string_view text) { Conversion(c).prefix = *PrefixFromSpelling(text); },
       .panel = {.group = "Form",
                 .label = "Prefix",
                 .entries =
                     ": none: the text's bytes|u8: UTF-8|u: char16_t|U: char32_t|L: wchar_t"}},
      {.name = "--declare",
       .value = V::kName,
       .valueShown = "NAME",
       .summary = "write inline constexpr char NAME[] = ...;",
       .more = " and a line break (char8_t, char16_t, char32_t or wchar_t with a prefix), then a "
               "static_assert that the array holds what was written",
       .apply = [](CommandLine& c, std::string_view text) { c.code.declareName = text; },
       .panel = {.group = "Declaration",
                 .label = "Declared as",
                 .note = "A C++ name: `inline constexpr char NAME[] = ...;` and a `static_assert` "
                         "that the array holds what was written.",
                 .placeholder = "no declaration: the bare literal"}},
      {.name = "--view",
       .summary = "with --declare: a string view of the text instead",
       .more = ", with its length, so that NUL bytes are kept (std::string_view, or the view of "
               "the prefix), and the #include it needs",
       .needs = "--declare",
       .apply = [](CommandLine& c, std::string_view) { c.code.view = true; },
       .panel = {.group = "Declaration", .label = "As a string view, with its length"}},
      {.name = "--align",
       .value = V::kBytes,
       .valueShown = "N",
       .summary = "with --declare: the array begins at a multiple of N bytes",
       .more = ", N a power of two: alignas(N) before the declaration, for data read with vector "
               "instructions or by a graphics processor. A view has no array of its own, so --view "
               "is not taken with it",
       .needs = "--declare",
       .excludes = "--view",
       .apply = [](CommandLine& c, std::string_view text) { c.code.alignment = Bytes(text); }},
      {.name = "--header",
       .summary = "with --declare: a whole header of FILE's declaration",
       .more = ": a comment naming FILE, #pragma once, the #include a view needs, then the "
               "declaration inside the namespaces that --namespace and --inline-namespace give, "
               "and their closings",
       .needs = "--declare",
       .apply = [](CommandLine& c, std::string_view) { c.code.header = true; }},
      {.name = "--namespace",
       .value = V::kNamespace,
       .valueShown = "NS",
       .summary = "with --header or --table: the declaration inside namespace NS",
       .more = ", NS a C++ name or nested ones, a::b::c, none of them reserved",
       .apply = [](CommandLine& c, std::string_view text) { c.code.namespaceName = text; }},
      {.name = "--inline-namespace",
       .value = V::kName,
       .valueShown = "NAME",
       .summary = "with --header or --table: and inside inline namespace NAME",
       .more = ", which code need not name: a library's own NAME gives its declarations a link "
               "name of their own, so that two libraries linked together, each declaring one "
               "name, keep their own bytes",
       .apply = [](CommandLine& c, std::string_view text) { c.code.inlineNamespace = text; }},
      {.name = "--table",
       .value = V::kName,
       .valueShown = "NAME",
       .summary = "write the header of the table NAME of the files that FILE lists",
       .more = ": a line for each, its path, a tab and the C++ name its header declares (NAME.h "
               "beside the table's header, written with --header). The table, a "
               "quillet::embedded::Table, holds the paths sorted by their bytes, each with its "
               "file's text; each path is written as a literal with the options given, which "
               "must keep its bytes (--prefix, --percent and --html are not taken)",
       .excludes = "--declare",
       .apply =
           [](CommandLine& c, std::string_view text) {
             // --table, --decode and --check all write this one field, so when more than one of
             // them is applied the last decides the outcome. The name goes in a field of its own,
             // and declareName is left alone.
             c.outcome = CommandLine::Outcome::kTable;
             c.table = text;
           }},
      {.name = "--target",
       .value = V::kChoice,
       .valueShown = "msvc|msvc2019|portable|gnu",
       .valueInHelp = "COMPILER",
       .summary = "the compiler the output must compile on",
       .more = TargetDescription(),
       .apply = [](CommandLine& c,
                   std::string_view text) { c.code.target = *TargetFromName(text); },
       .panel =
           {.group = "Declaration",
            .label = "Compiler",
            .entries = TargetPanelEntries(),
            .note =
                "A declared text too long for the compiler's literals is written as an array."}},
      {.name = "--decode",
       .summary = "the other way: read literals, write the bytes they stand for",
       .more = "; every form written here, raw, prefixed (u, U and L as UTF-8) or declared (an "
               "array too, a whole header too), and line splices. A table header (--table) holds "
               "no text of its own and is refused, named as such. With --codepage=N a prefixed "
               "literal's text is written in code page N, and a character it has none for stops "
               "the run at its line and column in that text",
       .decodes = true,
       .shownInSynopsis = false,
       .apply = [](CommandLine& c,
                   std::string_view) { c.outcome = CommandLine::Outcome::kDecode; }},
      {.name = "--check",
       .value = V::kFile,
       .valueShown = "LIST",
       .summary = "check the command lines of LIST, converting nothing",
       .more =
           ": one a line, its arguments between tabs, each judged as this program judges its own. "
           "Each line it would refuse is named on standard error, LIST:LINE: and why, and the exit "
           "status is then 2; each line it takes that declares is named on standard output, "
           "LIST:LINE: and the C++ standard its declaration needs, as C++ and the standard's year "
           "(C++17). A build checks every conversion it will ask for in one run",
       .shownInSynopsis = false,
       .apply =
           [](CommandLine& c, std::string_view text) {
             // Like --table, this sets both what the run does and the text it needs for it;
             // --decode sets the outcome alone, having no value.
             c.outcome = CommandLine::Outcome::kCheck;
             c.checkList = text;
           }},
      {.name = "-o",
       .value = V::kFile,
       .valueShown = "FILE",
       .summary = "write to FILE, replaced only when all went well",
       .more = " (default: standard output)",
       .decodes = true,
       .apply = [](CommandLine& c, std::string_view text) { c.output = text; }},
      {.name = "--help", .summary = "show this help", .decodes = true, .shownInSynopsis = false},
      {.name = "--version",
       .summary = "show the version",
       .decodes = true,
       .shownInSynopsis = false},

  };
  // The array converts to a span that carries its length, so an entry can be added or removed with
  // no count to keep in step. The span stays valid after the return because the array is static.
  return kOptions;
}

// The parts are views into `text`, not copies, so they must not outlive its characters. An empty
// text gives no parts. A bar at the start gives an empty first part, while one at the end adds
// nothing: "|a" gives "" and "a", but "a|" gives only "a".
std::vector<std::string_view> SplitAtBars(std::string_view text) {
  std::vector<std::string_view> parts;
  while (!text.empty()) {
    const std::size_t bar = text.find('|');
    // With no bar left, find gives npos, and substr(0, npos) takes all the rest as the last part.
    parts.push_back(text.substr(0, bar));
    // Stepping one past the bar keeps it out of the next part. The test for npos is needed because
    // npos + 1 wraps to 0, which would give the same text again and never end the loop.
    text = bar == std::string_view::npos ? std::string_view() : text.substr(bar + 1);
  }
  return parts;
}

// Taken from valueShown, the text the synopsis shows, not from valueInHelp: --target gives msvc,
// msvc2019, portable and gnu, though the help's list shows COMPILER. A word added to valueShown
// therefore becomes a choice here, and the option's apply must be able to read it. It has meaning
// only for an option of kind kChoice; for another, "N" would come back as if it were a word to
// type.
std::vector<std::string_view> Choices(const Option& option) {
  return SplitAtBars(option.valueShown);
}

// An empty valueInHelp means the two do not differ: --prefix gives u8|u|U|L from valueShown. A
// flag has neither and gives an empty view.
std::string_view ValueInHelp(const Option& option) {
  return option.valueInHelp.empty() ? option.valueShown : option.valueInHelp;
}

// Copies the text up to the mark, then the settings, then what follows the mark. With "`" as the
// quote, "the same as $sets;" and the sets "--ascii --raw" give "the same as `--ascii` `--raw`;".
// An option that sets nothing has its mark replaced by nothing.
std::string WithSets(std::string_view text, const Option& option, std::string_view quote) {
  // Only the first mark is looked for; a second one in the same text would stay as $sets.
  const std::size_t at = text.find(kSetsMark);
  // A text without the mark comes back unchanged, so a caller need not know which options have
  // one.
  if (at == std::string_view::npos) {
    return std::string(text);
  }
  std::string filled(text.substr(0, at));
  // Takes one setting each time round. The settings must be parted by single spaces with none at
  // the ends: two spaces together would give an empty pair of quotes.
  for (std::string_view settings = option.sets; !settings.empty();) {
    const std::size_t space = settings.find(' ');
    filled.append(quote).append(settings.substr(0, space)).append(quote);
    // The rest keeps its leading space for now, which tells the next step that another setting
    // follows.
    settings = space == std::string_view::npos ? std::string_view() : settings.substr(space);
    // The space goes between two settings, outside their quotes, and never after the last.
    // Removing it from the rest lets the next find stop at the following space, not at this one.
    if (!settings.empty()) {
      filled += ' ';
      settings.remove_prefix(1);
    }
  }
  // Skips the whole mark, so whatever stands right after it, such as a semicolon, follows the last
  // setting directly.
  filled.append(text.substr(at + kSetsMark.size()));
  return filled;
}

// These codes are the ones SaidOf puts in Said::status, so the two must change together: 1 for an
// input that fails, 2 for options that cannot be used or cannot write the text.
std::span<const ExitStatus> ExitStatuses() {
  // Static, because the span returned only points at the array; an ordinary local would be gone
  // once the function returned.
  static constexpr ExitStatus kStatuses[] = {
      {0, "done"},
      {1,
       "unreadable input, a text not in its code page or not UTF-8, a malformed literal or a "
       "failed write"},
      {2, "wrong usage"},
  };
  return kStatuses;
}

// The commands build on one another's files: the second writes the logo.h that the last decodes,
// and the fourth decodes the menu.inc it has just written. A file renamed in one place must be
// renamed in the other.
std::span<const Example> Examples() {
  // In the fourth, && lets the decoding run only when the writing succeeded, and --codepage=932 is
  // given both times: first to read the file's bytes as characters, then to turn the characters
  // back into those bytes.
  static constexpr Example kExamples[] = {
      {"A printf format, its percent signs doubled", "quillet-cli --percent message.txt"},
      {"Any file as a header that every compiler takes, exactly its bytes",
       "quillet-cli --embed --declare=kLogo -o logo.h logo.png"},
      {"Text in any language, as UTF-16 for any compiler",
       "quillet-cli --prefix=u --declare=kMenu -o menu.h menu.txt"},
      {"A Shift-JIS file as the UTF-16 of its characters, and back to its bytes",
       "quillet-cli --codepage=932 --prefix=u -o menu.inc menu.sjis && quillet-cli --decode "
       "--codepage=932 menu.inc"},
      {"The bytes a literal stands for", "quillet-cli --decode logo.h"},
  };
  return kExamples;
}

// A const at namespace scope is by default visible only in its own source file; the extern
// declaration in Options.h is what makes this one shared, so that header must stay included here.
const std::string_view kProgramDescription =
    "Writes the text of FILE, or of standard input when FILE is absent or -, as a C++ string "
    "literal: backslashes and double quotes escaped, one quoted piece per line. Without "
    "options the bytes are those of the Quillet window: a line break is CR LF, and a lone CR "
    "or LF is copied as it is.";

// A phrase without a full stop, unlike the whole sentences of kProgramDescription. It shares that
// constant's linkage through the header.
const std::string_view kProgramSummary = "text as C++ string literals, and back";

}  // namespace quillet::cli
