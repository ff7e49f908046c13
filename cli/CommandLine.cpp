// CommandLine: CLI11 reads the options (with their = and space forms, in any order around
// FILE) into their typed fields, judging each value by its type or by a validator here; only
// what depends on several options together (the shortest piece) is checked after it.
#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "CodePages.h"

namespace quillet::cli {

namespace {

// Turns the arguments of quillet-cli into a CommandLine, settings plus an outcome, and puts
// together its usage and help texts. ParseCommandLine binds options to fields of the result it is
// building, so CLI11 stores values there as it parses. Validators stand in between: an empty
// return accepts a value, other text refuses it, and some rewrite the value into the number its
// field is read from. After the parse the order matters: help and version end it first, then
// --embed fills in its settings, then the combination is judged. A refusal at either stage comes
// back through UsageError.
constexpr char kSynopsis[] =
    "Usage: quillet-cli [--embed] [--percent] [--html] [--codepage=N]\n"
    "                   [--line-breaks=crlf|any] [--escape-controls] [--max-piece=N]\n"
    "                   [--trigraph-safe] [--ascii] [--raw] [--prefix=u8|u|U|L]\n"
    "                   [--declare=NAME [--view]] [--target=msvc|msvc2019|portable|gnu]\n"
    "                   [-o FILE] [FILE]\n"
    "       quillet-cli --decode [--codepage=N] [-o FILE] [FILE]\n"
    "       quillet-cli --help | --version\n";

// Ends inside the option list, after --html, because Help() puts the code page text next and goes
// on with kOtherOptions. A paragraph added at the end here would split that list.
constexpr char kDescription[] =
    "Writes the text of FILE, or of standard input when FILE is absent or -, as a C++ string\n"
    "literal: backslashes and double quotes escaped, one quoted piece per line. Without\n"
    "options the bytes are those of the Quillet window: a line break is CR LF, and a lone CR\n"
    "or LF is copied as it is.\n"
    "\n"
    "  --percent             double every percent sign, for a printf format\n"
    "  --html                also escape &, < and > as HTML entities\n";

// The values named here for --prefix, --target and --line-breaks stand again in kSynopsis and in
// the validators' refusals. Nothing ties these texts together, so a new value has to be added in
// each place.
constexpr char kOtherOptions[] =
    "  --line-breaks=any     a lone LF or CR also ends a piece, written as \\n or \\r\n"
    "                        (crlf, the default: only CR LF does)\n"
    "  --escape-controls     every other control byte as an escape (\\t, \\001, ...)\n"
    "  --max-piece=N         no quoted piece longer than N bytes between its quotes\n"
    "  --trigraph-safe       a ? after a ? written as \\?, so no trigraph can form\n"
    "  --ascii               every byte of 0x80 and above as an octal escape\n"
    "  --prefix=u8|u|U|L     a Unicode literal of the text, which must be UTF-8 (not with\n"
    "                        --codepage); the prefix opens the first piece. u8 keeps the\n"
    "                        UTF-8 bytes (with --ascii: universal character names); u, U\n"
    "                        and L write each character past ASCII as a name, \\u00E9 or\n"
    "                        \\U0001F600, and the compiler makes the code units: with u,\n"
    "                        the bytes C3 A9 give u\"\\u00E9\"\n"
    "  --raw                 raw string literal pieces R\"d(...)d\" holding the text as it\n"
    "                        is, d the shortest name (none, a to 9, aa, ...) that no )d\"\n"
    "                        of the text can close early. Line breaks stand in the pieces\n"
    "                        as they are, and a compiler reads each, CR LF or LF, as LF.\n"
    "                        A lone CR, another control byte but tab, and with --ascii a\n"
    "                        byte of 0x80 and above, go escaped in an ordinary piece\n"
    "                        between two raw ones. --percent, --html, --codepage, --ascii,\n"
    "                        --prefix (u, U and L put names in the ordinary pieces) and\n"
    "                        --max-piece apply; --line-breaks, --escape-controls and\n"
    "                        --trigraph-safe change nothing. a)\"b\\ gives R\"a(a)\"b\\)a\"\n"
    "  --declare=NAME        write inline constexpr char NAME[] = ...; and a line break\n"
    "                        (char8_t, char16_t, char32_t or wchar_t with a prefix), then\n"
    "                        a static_assert that the array holds what was written\n"
    "  --view                with --declare: a string view of the text instead, with its\n"
    "                        length, so that NUL bytes are kept (std::string_view, or\n"
    "                        the view of the prefix), and the #include it needs\n"
    "  --target=COMPILER     the compiler the output must compile on: msvc, no piece\n"
    "                        over 16,380 bytes; msvc2019 (Visual Studio 2019 and before)\n"
    "                        and portable (every compiler, Clang's -pedantic too), also\n"
    "                        no literal over 65,535 bytes with its terminator; gnu (the\n"
    "                        default), no limit. A longer text needs --declare and is\n"
    "                        written as a brace-initialised array, with a warning.\n"
    "                        --max-piece, when given, sets the piece limit\n"
    "  --embed               for a file embedded in a build: any bytes give a literal\n"
    "                        that every compiler takes with no warning, -pedantic\n"
    "                        -Werror too, and reads as exactly those bytes whatever\n"
    "                        source encoding it assumes. The same as --ascii\n"
    "                        --escape-controls --line-breaks=any --trigraph-safe\n"
    "                        --target=msvc (a --target or --line-breaks given is kept),\n"
    "                        and with --declare, Clang's warning for a literal over\n"
    "                        65,536 bytes is silenced around the declaration alone\n"
    "  --decode              the other way: read literals, write the bytes they stand for;\n"
    "                        every form written here, raw, prefixed (u, U and L as UTF-8)\n"
    "                        or declared (an array too), and line splices\n"
    "  -o FILE               write to FILE, replaced only when all went well\n"
    "                        (default: standard output)\n"
    "  --help                show this help\n"
    "  --version             show the version\n"
    "\n"
    "Exit status: 0 done, 1 unreadable input, malformed literal or failed write,\n"
    "2 wrong usage.\n";

}  // namespace

std::string Usage() { return std::string(kSynopsis) + kDefaultCodePageNote; }

std::string Help() {
  return std::string(kSynopsis) + kDefaultCodePageNote + kDescription + kCodePageHelp +
         kOtherOptions;
}

namespace {

// Takes the whole text as decimal digits or gives nothing. For an unsigned number from_chars
// accepts no sign, space or 0x, so "-1" fails at once, "12k" stops with `end` at the k, and
// 99999999999999999999 is out of range for 64 bits; each gives nullopt.
std::optional<unsigned long long> Number(std::string_view text) {
  unsigned long long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return number;
}

// Starts from a fresh CommandLine, so fields that a parse had already filled before it failed do
// not reach the caller.
CommandLine UsageError(std::string problem) {
  CommandLine commandLine;
  commandLine.outcome = CommandLine::Outcome::kUsageError;
  commandLine.problem = std::move(problem);
  return commandLine;
}

// What a --codepage value stands for, or why it stands for nothing.
CodePage CodePageOf(const std::string& text) {
  // Runs twice for an accepted value: kCodePage asks it for the problem, then the callback of
  // --codepage asks it for the lead bytes. Text that is no number gets a problem and no lead
  // bytes.
  const std::optional<unsigned long long> number = Number(text);
  return number ? CodePageNumbered(*number) : CodePage{std::nullopt, NotACodePage(text)};
}

// The values that their type does not judge are judged by validators, so CLI11 refuses them
// as it refuses the rest, naming the option: "--declare: needs a C++ identifier, not '9'".
const CLI::Validator kCodePage([](const std::string& text) { return CodePageOf(text).problem; },
                               "");

const CLI::Validator kIdentifier([](const std::string& name) { return NameProblem(name); }, "");

// A number of bytes; one too large for memory is as good as no limit, so it is taken as the
// largest the conversion can count.
const CLI::Validator kNumberOfBytes(
    [](std::string& text) {
      const std::optional<unsigned long long> number = Number(text);
      if (!number) {
        return "needs a number of bytes, not '" + text + "'";
      }
      // The number is written out afresh, so 010 goes on as 10. The template argument is spelt out
      // because size_t need not be unsigned long long, and std::min takes two values of one type.
      text = std::to_string(std::min<unsigned long long>(*number, SIZE_MAX / 2));
      return std::string();
    },
    "");

// The prefixes, given to the option as their enumerators' numbers.
const CLI::Validator kPrefixNames(
    [](std::string& text) {
      const std::optional<LiteralPrefix> prefix = PrefixSpelt(text);
      if (!prefix) {
        return text + " not in {u8,u,U,L}";
      }
      // CLI11 reads an enum field from its underlying number, so the name is replaced before the
      // conversion. This works with transform(), which keeps the change; check() would pass the
      // original text on.
      text = std::to_string(static_cast<int>(*prefix));
      return std::string();
    },
    "");

// The compiler targets, given to the option as their enumerators' numbers.
const CLI::Validator kTargetNames(
    [](std::string& text) {
      const std::optional<CompilerTarget> target = TargetNamed(text);
      if (!target) {
        return text + " not in {msvc,msvc2019,portable,gnu}";
      }
      text = std::to_string(static_cast<int>(*target));
      return std::string();
    },
    "");

// The names of the line-break rules, given to the option as their enumerators' numbers.
const CLI::Validator kLineBreakNames(
    [](std::string& text) {
      // Names are compared as typed, in lower case and whole. An enumerator's number such as 1 is
      // refused too, although that is the form passed on below.
      if (text != "crlf" && text != "any") {
        return text + " not in {crlf,any}";
      }
      // After the test above the text is one of two names, so whatever is not "any" means kCrLf. A
      // third name needs a case here as well, or it would silently become kCrLf.
      const LineBreaks rule = text == "any" ? LineBreaks::kAny : LineBreaks::kCrLf;
      text = std::to_string(static_cast<int>(rule));
      return std::string();
    },
    "");

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine commandLine;
  // These references point into the result itself, and the options below hold references to the
  // same fields. What they are bound to is declared before `app`, so it outlives it.
  EmbeddingOptions& embedding = commandLine.embedding;
  ConversionOptions& options = embedding.conversion;
  // The default goes in before the parse; the callback of --codepage replaces it when that option
  // is given.
  commandLine.leadBytes = DefaultLeadBytes();
  bool help = false;
  bool version = false;
  bool decode = false;
  bool embed = false;

  CLI::App app("", "quillet-cli");
  // A name that begins with / is a path on every system, never an option.
  app.allow_windows_style_options(false);
  // Called without a name, this removes CLI11's own help flag. Without it, adding --help below
  // would throw, since the name would already be taken.
  app.set_help_flag();  // the help text is ours, and --help is an outcome like the others
  app.add_flag("--help", help);
  app.add_flag("--version", version);
  CLI::Option* percent = app.add_flag("--percent", options.doublePercent);
  CLI::Option* html = app.add_flag("--html", options.html);
  // The callback dereferences leadBytes without a test. It relies on kCodePage having run first
  // and refused the text if there was a problem, so a CodePage with an empty problem must carry
  // lead bytes.
  CLI::Option* codePage =
      app.add_option_function<std::string>(
             "--codepage",
             [&](const std::string& text) { commandLine.leadBytes = *CodePageOf(text).leadBytes; })
          ->check(kCodePage);
  CLI::Option* breaks =
      app.add_option("--line-breaks", options.lineBreaks)->transform(kLineBreakNames);
  CLI::Option* controls = app.add_flag("--escape-controls", options.escapeControls);
  // The pointer is kept because the field cannot tell a typed 0 from an option left out; the check
  // after the parse asks *piece instead.
  CLI::Option* piece = app.add_option("--max-piece", options.maxPiece)->transform(kNumberOfBytes);
  CLI::Option* trigraphs = app.add_flag("--trigraph-safe", options.trigraphSafe);
  CLI::Option* ascii = app.add_flag("--ascii", options.ascii);
  // The exclusion works both ways, so the pair is refused whichever of the two comes first on the
  // command line.
  CLI::Option* prefix =
      app.add_option("--prefix", options.prefix)->transform(kPrefixNames)->excludes(codePage);
  CLI::Option* raw = app.add_flag("--raw", embedding.raw);
  CLI::Option* declare = app.add_option("--declare", embedding.declareName)->check(kIdentifier);
  CLI::Option* view = app.add_flag("--view", embedding.view)->needs(declare);
  CLI::Option* target = app.add_option("--target", embedding.target)->transform(kTargetNames);
  CLI::Option* embedFlag = app.add_flag("--embed", embed);
  // --codepage, -o and FILE are left out of this list because decoding uses them too. An option
  // that concerns conversion alone must be added here, or --decode would accept it without a word.
  app.add_flag("--decode", decode)
      ->excludes(percent, html, breaks, controls, piece, trigraphs, ascii, prefix, raw, declare,
                 view, target, embedFlag);
  app.add_option("-o", commandLine.output);
  app.add_option("FILE", commandLine.input);
  // Given twice, an option takes its last value, as flags do.
  for (CLI::Option* option : app.get_options()) {
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  }

  try {
    // CLI11 takes argv[0] as the program's name and reads options from argv[1] on, so the caller
    // must pass the full array.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return UsageError(error.what());
  }
  // Reached only after a parse without errors, so --help beside an unknown option is still a usage
  // error. It does come before the check of combined options, so --help --max-piece=0 shows the
  // help.
  if (help) {
    commandLine.outcome = CommandLine::Outcome::kShowHelp;
    return commandLine;
  }
  if (version) {
    commandLine.outcome = CommandLine::Outcome::kShowVersion;
    return commandLine;
  }
  // Waits until the parse is over, because count() must tell a typed value from a default: --embed
  // --target=gnu keeps gnu, though gnu is also the default. It comes before the check below so
  // that the settings judged are the final ones.
  if (embed) {
    TakeEmbedOptions(embedding, target->count() != 0, breaks->count() != 0);
  }
  // What depends on several options together, such as the shortest piece that holds every
  // spelling.
  // A limit given as 0 is no limit at all, which the option cannot mean.
  std::string problem = *piece && options.maxPiece == 0
                            ? MaxPieceProblem(0, embedding, commandLine.leadBytes)
                            : OptionsProblem(embedding, commandLine.leadBytes);
  // An empty problem means accepted, as with the validators. With --decode the embedding judged
  // here is the default one, since the options that change it are excluded.
  if (!problem.empty()) {
    return UsageError(std::move(problem));
  }
  if (decode) {
    commandLine.outcome = CommandLine::Outcome::kDecode;
  }
  return commandLine;
}

}  // namespace quillet::cli
