// Options: the one description of quillet-cli's options, its exit statuses and its examples.
// The command line is read from it (CommandLine), and the help, the usage, the manual page and
// the shell completions are written from it (Documents).
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace quillet::cli {

struct CommandLine;

// What an option takes after it, with = or as the next argument.
enum class OptionValue {
  kNone,       // a flag
  kBytes,      // a number of bytes
  kName,       // a C++ identifier
  kNamespace,  // a C++ namespace's name, nested ones too (a::b)
  kChoice,     // one of the words of `value`, between |
  kCodePage,   // a code page's number, as this system takes it
  kFile,       // a path
};

// How the page's options panel shows an option: in which group, with what label (followed
// there by the option's name), and for a list its entries, each "value: label" between |, the
// first the default; an entry of no value, ": label", is the option left out, and shows only
// its label. A note, with `code` between backquotes, goes under it. No group: not in the panel.
struct PanelEntry {
  std::string_view group;
  std::string_view label;
  std::string_view entries = {};
  std::string_view note = {};
  std::string_view placeholder = {};
};

struct Option {
  std::string_view name;  // "--percent", "-o"
  OptionValue value = OptionValue::kNone;
  // The value as the synopsis shows it ("N", "crlf|any"), and as the help's list shows it
  // when that differs ("any" for the rule that is no default); empty for a flag.
  std::string_view valueShown = {};
  std::string_view valueInHelp = {};
  // A few words, for the help's list and the completions; then the rest of what the help and
  // the manual page say, which goes on from the summary.
  std::string_view summary;
  std::string_view more = {};
  bool decodes = false;            // taken with --decode
  std::string_view needs = {};     // an option it is given only with
  std::string_view excludes = {};  // an option it is never given with
  // The options it stands for, as a command line writes them ("--ascii --target=msvc"), each
  // taken unless the command line gives that option itself; `more` and the panel's note say
  // $sets where they name them (WithSets).
  std::string_view sets = {};
  bool shownInSynopsis = true;  // --help and --version have a line of their own
  // Puts the value in the command line; for a flag, `value` is empty.
  void (*apply)(CommandLine& commandLine, std::string_view value) = nullptr;
  PanelEntry panel = {};
};

// In the order the synopsis and the help give them.
[[nodiscard]] std::span<const Option> Options();

// The parts of a text between its |: "crlf|any" gives "crlf" and "any".
[[nodiscard]] std::vector<std::string_view> SplitAtBars(std::string_view text);
// The words of a choice's value, between its |: "crlf", "any".
[[nodiscard]] std::vector<std::string_view> Choices(const Option& option);
// The value as the help's list shows it: "any" for --line-breaks, "N" for --max-piece.
[[nodiscard]] std::string_view ValueInHelp(const Option& option);

// `text` (an option's `more` or its panel's note) with its $sets written as the options that
// `option` sets, each between `quote`s: the help writes them bare, the panel as code ("`").
inline constexpr std::string_view kSetsMark = "$sets";
[[nodiscard]] std::string WithSets(std::string_view text, const Option& option,
                                   std::string_view quote = {});

struct ExitStatus {
  int code;
  std::string_view meaning;
};
[[nodiscard]] std::span<const ExitStatus> ExitStatuses();

struct Example {
  std::string_view what;
  std::string_view command;  // a shell command line
};
[[nodiscard]] std::span<const Example> Examples();

// What the program does, before its options: a paragraph.
extern const std::string_view kProgramDescription;
// The manual page's one line.
extern const std::string_view kProgramSummary;

}  // namespace quillet::cli
