// CommandLine: CLI11 reads the options (with their = and space forms, in any order around
// FILE), each defined from its description in Options and judged by the validator of its kind
// of value, with the options it needs or excludes; an option that stands for others then sets
// those not given, and only what depends on several options together (the shortest piece) is
// checked after it.
#include "CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "CodePages.h"
#include "Messages.h"
#include "Options.h"

namespace quillet::cli {

namespace {

#ifdef _WIN32
constexpr const char* kPathSeparators = "/\\";
#else
constexpr const char* kPathSeparators = "/";
#endif

std::optional<unsigned long long> Number(std::string_view text) {
  unsigned long long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return number;
}

CommandLine UsageError(std::string problem) {
  CommandLine commandLine;
  commandLine.outcome = CommandLine::Outcome::kUsageError;
  commandLine.problem = std::move(problem);
  return commandLine;
}

// Why a value cannot be taken, in the words CLI11 puts after the option's name ("--declare:
// needs a C++ identifier, not '9'"); empty when it can.
std::string ValueProblem(const Option& option, const std::string& text) {
  switch (option.value) {
    case OptionValue::kBytes:
      return Number(text) ? std::string() : "needs a number of bytes, not '" + text + "'";
    case OptionValue::kName:
      return NameProblem(text);
    case OptionValue::kNamespace:
      return NamespaceProblem(text);
    case OptionValue::kChoice: {
      const std::vector<std::string_view> choices = Choices(option);
      if (std::find(choices.begin(), choices.end(), text) != choices.end()) {
        return {};
      }
      std::string listed(option.valueShown);
      std::replace(listed.begin(), listed.end(), '|', ',');
      return text + " not in {" + listed + "}";
    }
    case OptionValue::kCodePage:
      return CodePageWritten(text).problem;
    case OptionValue::kNone:
    case OptionValue::kFile:
      break;
  }
  return {};
}

// The option of that name, which the description holds.
const Option& Named(std::string_view name) {
  const std::span<const Option> options = Options();
  return *std::find_if(options.begin(), options.end(),
                       [name](const Option& option) { return option.name == name; });
}

// Applies what `option` sets, as "--name" or "--name=value" between spaces, to each option
// the command line does not give.
void ApplySettings(const Option& option, const std::map<std::string_view, CLI::Option*>& defined,
                   CommandLine& commandLine) {
  std::string_view settings = option.sets;
  while (!settings.empty()) {
    const std::size_t space = settings.find(' ');
    const std::string_view setting = settings.substr(0, space);
    settings = space == std::string_view::npos ? std::string_view() : settings.substr(space + 1);
    const std::size_t equals = setting.find('=');
    const std::string_view name = setting.substr(0, equals);
    if (defined.at(name)->count() == 0) {
      Named(name).apply(commandLine, equals == std::string_view::npos ? std::string_view()
                                                                      : setting.substr(equals + 1));
    }
  }
}

}  // namespace

CodePage CodePageWritten(std::string_view text) {
  const std::optional<unsigned long long> number = Number(text);
  return number ? CodePageNumbered(*number)
                : CodePage{0, std::nullopt, NotACodePage(std::string(text))};
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine commandLine;
  commandLine.leadBytes = DefaultLeadBytes();

  CLI::App app("", "quillet-cli");
  // A name that begins with / is a path on every system, never an option.
  app.allow_windows_style_options(false);
  app.set_help_flag();  // the help text is ours, and --help is an outcome like the others
  std::map<std::string_view, CLI::Option*> defined;
  std::map<std::string_view, std::string> values;
  for (const Option& option : Options()) {
    CLI::Option* cli = nullptr;
    if (option.value == OptionValue::kNone) {
      cli = app.add_flag(std::string(option.name));
    } else {
      cli = app.add_option(std::string(option.name), values[option.name]);
      cli->check(CLI::Validator(
          [&option](const std::string& text) { return ValueProblem(option, text); }, ""));
    }
    // Given twice, an option takes its last value, as flags do.
    cli->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    defined[option.name] = cli;
  }
  for (const Option& option : Options()) {
    if (!option.needs.empty()) {
      defined[option.name]->needs(defined[option.needs]);
    }
    if (!option.excludes.empty()) {
      defined[option.name]->excludes(defined[option.excludes]);
    }
    if (!option.decodes) {
      defined["--decode"]->excludes(defined[option.name]);
    }
  }
  app.add_option("FILE", commandLine.input)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

  // A long option written with = and nothing after it is given no value, which its kind of
  // value judges; CLI11 would take the next argument for it (--declare= x.txt would declare a
  // name x.txt).
  for (int index = 1; index < argc; ++index) {
    const std::string_view argument = argv[index];
    if (argument == "--") {
      break;
    }
    for (const Option& option : Options()) {
      if (option.value != OptionValue::kNone && option.name.starts_with("--") &&
          argument.size() == option.name.size() + 1 && argument.starts_with(option.name) &&
          argument.back() == '=') {
        return UsageError(std::string(option.name) + ": " + ValueProblem(option, ""));
      }
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return UsageError(error.what());
  }
  if (defined["--help"]->count() != 0) {
    commandLine.outcome = CommandLine::Outcome::kShowHelp;
    return commandLine;
  }
  if (defined["--version"]->count() != 0) {
    commandLine.outcome = CommandLine::Outcome::kShowVersion;
    return commandLine;
  }
  for (const Option& option : Options()) {
    if (option.apply != nullptr && defined[option.name]->count() != 0) {
      option.apply(commandLine, values[option.name]);
    }
  }
  for (const Option& option : Options()) {
    if (!option.sets.empty() && defined[option.name]->count() != 0) {
      ApplySettings(option, defined, commandLine);
    }
  }
  CodeOptions& code = commandLine.code;
  // What depends on several options together, such as the shortest piece that holds every
  // spelling. A limit given as 0 is no limit at all, which the option cannot mean.
  OptionsFault fault = FaultOf(code, commandLine.leadBytes);
  if (defined["--max-piece"]->count() != 0 && code.conversion.maxPiece == 0) {
    fault.kind = OptionsFault::Kind::kPieceTooShort;
    fault.maxPiece = 0;
    fault.shortestPiece = ShortestPiece(code, commandLine.leadBytes);
  }
  if (fault.kind != OptionsFault::Kind::kNone) {
    return UsageError(Worded(fault));
  }
  // A header names its file by its name alone, as the code that includes it does.
  if (code.header) {
    const std::string& input = commandLine.input;
    code.file = input.empty() || input == "-"
                    ? "standard input"
                    : input.substr(input.find_last_of(kPathSeparators) + 1);
  }
  const bool wrapped = commandLine.outcome == CommandLine::Outcome::kTable || code.header;
  for (const std::string_view name : {"--namespace", "--inline-namespace"}) {
    if (!wrapped && defined[name]->count() != 0) {
      return UsageError(std::string(name) + " requires --header or --table");
    }
  }
  // A table's paths are compared as their bytes, which these options would change.
  if (commandLine.outcome == CommandLine::Outcome::kTable) {
    for (const std::string_view name : {"--prefix", "--percent", "--html"}) {
      if (defined[name]->count() != 0) {
        return UsageError("--table writes each path's bytes: " + std::string(name) +
                          " is not taken with it");
      }
    }
  }
  // alignas takes only a power of two.
  const std::size_t alignment = code.alignment;
  if (defined["--align"]->count() != 0 && (alignment == 0 || (alignment & (alignment - 1)) != 0)) {
    return UsageError("--align=" + values["--align"] + " is no power of two");
  }
  return commandLine;
}

}  // namespace quillet::cli
