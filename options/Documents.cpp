// Documents: every text is put together from the options' own words, so that a new option, or
// a changed one, is described alike in all of them.
#include "Documents.h"

#include <algorithm>
#include <vector>

#include "CodePages.h"
#include "Options.h"
#include "quillet/Concatenated.h"

namespace quillet::cli {

namespace {

constexpr std::string_view kProgram = "quillet-cli";
constexpr std::size_t kHelpIndent = 24;  // where the help's descriptions of options begin

// "--codepage=N", "-o FILE": the option with the value it takes, as `value` shows it.
std::string Spelled(const Option& option, std::string_view value) {
  std::string spelled(option.name);
  if (option.value != OptionValue::kNone) {
    spelled += option.name.size() == 2 ? " " : "=";
    spelled += value;
  }
  return spelled;
}

std::string InSynopsis(const Option& option) { return Spelled(option, option.valueShown); }
std::string InHelp(const Option& option) { return Spelled(option, ValueInHelp(option)); }

// The words in lines of at most `width` columns (a longer word alone on its line), the first
// line's words after `first` and the others' after `indent` spaces.
std::string Wrapped(const std::vector<std::string>& words, std::size_t width, std::string first,
                    std::size_t indent) {
  std::string out;
  std::string line = std::move(first);
  std::size_t lineStart = line.size();  // where the line's first word goes
  for (const std::string& word : words) {
    if (line.size() > lineStart && line.size() + 1 + word.size() > width) {
      out += line + "\n";
      line = std::string(indent, ' ');
      lineStart = indent;
    }
    if (line.size() > lineStart) {
      line += ' ';
    }
    line += word;
  }
  return out + line + "\n";
}

// A text's words, between its spaces, wrapped as Wrapped does.
std::string WrappedText(std::string_view text, std::size_t width, std::string first,
                        std::size_t indent) {
  std::vector<std::string> words;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    words.emplace_back(text.substr(0, space));
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  return Wrapped(words, width, std::move(first), indent);
}

// The synopsis's forms, each a list of items: the program with everything but --decode; the
// program with --decode and what goes with it; --check; --help or --version.
std::vector<std::vector<std::string>> SynopsisForms() {
  std::vector<std::string> convert;
  std::vector<std::string> decode = {"--decode"};
  for (const Option& option : Options()) {
    if (!option.shownInSynopsis || !option.needs.empty()) {
      continue;
    }
    std::string item = Concatenated({"[", InSynopsis(option)});
    for (const Option& inner : Options()) {
      if (inner.needs == option.name) {
        item += Concatenated({" [", InSynopsis(inner), "]"});
      }
    }
    convert.push_back(item + "]");
    if (option.decodes) {
      decode.push_back(Concatenated({"[", InSynopsis(option), "]"}));
    }
  }
  convert.emplace_back("[FILE]");
  decode.emplace_back("[FILE]");
  std::string check;
  for (const Option& option : Options()) {
    if (option.name == "--check") {
      check = InSynopsis(option);
    }
  }
  return {convert, decode, {check}, {"--help", "|", "--version"}};
}

// roff: a backslash is an escape of its own, and a line that begins with a dot or an
// apostrophe a request.
std::string Roff(std::string_view text) {
  std::string out;
  bool lineStart = true;
  for (const char c : text) {
    if (lineStart && (c == '.' || c == '\'')) {
      out += "\\&";
    }
    out += c == '\\' ? std::string("\\e") : std::string(1, c);
    lineStart = c == '\n';
  }
  return out;
}

// In roff an option's hyphens are minus signs, so that it can be searched for and copied.
std::string RoffOption(std::string_view text) {
  std::string out;
  for (const char c : Roff(text)) {
    out += c == '-' ? std::string("\\-") : std::string(1, c);
  }
  return out;
}

std::string Joined(const std::vector<std::string_view>& words, std::string_view between) {
  std::string joined;
  for (const std::string_view word : words) {
    joined += joined.empty() ? "" : between;
    joined += word;
  }
  return joined;
}

// What Markdown reads as markup in running text, in a table's cell: each is written after a
// backslash, which makes it a character as it is.
constexpr std::string_view kMarkdownPunctuation = "\\`*_[]<>|~&";

// A text for a cell of a Markdown table, each of `marked` after a backslash (in a code span
// only the bar, which would end the cell).
std::string MarkdownCell(std::string_view text, std::string_view marked) {
  std::string cell;
  for (const char c : text) {
    if (marked.find(c) != std::string_view::npos) {
      cell += '\\';
    }
    cell += c;
  }
  return cell;
}

// A text in a shell's single quotes.
std::string SingleQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

}  // namespace

std::string Synopsis(std::string_view lead, std::size_t width) {
  std::string out;
  bool first = true;
  for (const std::vector<std::string>& items : SynopsisForms()) {
    const std::string start =
        (first ? std::string(lead) : std::string(lead.size(), ' ')) + std::string(kProgram) + " ";
    // The items wrap whole: the spaces inside one are not places to break.
    out += Wrapped(items, width, start, start.size());
    first = false;
  }
  return out;
}

std::string Usage() { return Synopsis("Usage: ") + kDefaultCodePageNote; }

std::string Help() {
  std::string help = Usage() + WrappedText(kProgramDescription, 80, "", 0) + "\n" + OptionList(80);
  std::string statuses = "Exit status:";
  for (const ExitStatus& status : ExitStatuses()) {
    statuses += Concatenated({" ", std::to_string(status.code), " ", status.meaning, ","});
  }
  statuses.back() = '.';
  return Concatenated({help, "\n", WrappedText(statuses, 80, "", 0)});
}

std::string OptionList(std::size_t width) {
  std::string list;
  for (const Option& option : Options()) {
    std::string first = Concatenated({"  ", InHelp(option)});
    first.resize(std::max(first.size() + 1, kHelpIndent), ' ');
    list += WrappedText(Concatenated({option.summary, WithSets(option.more, option)}), width, first,
                        kHelpIndent);
  }
  return list;
}

std::string OptionTable() {
  std::string table = "| option | what it does |\n|---|---|\n";
  for (const Option& option : Options()) {
    table += Concatenated({"| `", MarkdownCell(InHelp(option), "|"), "` | ",
                           MarkdownCell(option.summary, kMarkdownPunctuation), " |\n"});
  }
  return table;
}

std::string ManPage(std::string_view version) {
  std::string page = Concatenated(
      {".TH QUILLET-CLI 1 \"\" \"quillet-cli ", version,
       "\" \"User Commands\"\n.SH NAME\nquillet\\-cli \\- ", Roff(kProgramSummary),
       "\n.SH SYNOPSIS\n.nf\n", RoffOption(Synopsis("")), ".fi\n.SH DESCRIPTION\n",
       Roff(kProgramDescription), "\n.PP\n", Roff(kDefaultCodePageNote), ".SH OPTIONS\n"});
  for (const Option& option : Options()) {
    page += Concatenated({".TP\n\\fB", RoffOption(option.name), "\\fR"});
    if (option.value != OptionValue::kNone) {
      page += Concatenated(
          {option.name.size() == 2 ? " " : "=", "\\fI", RoffOption(ValueInHelp(option)), "\\fR"});
    }
    page += Concatenated(
        {"\n", Roff(Concatenated({option.summary, WithSets(option.more, option)})), "\n"});
  }
  page += ".SH EXIT STATUS\n";
  for (const ExitStatus& status : ExitStatuses()) {
    page +=
        Concatenated({".TP\n.B ", std::to_string(status.code), "\n", Roff(status.meaning), "\n"});
  }
  page += ".SH EXAMPLES\n";
  for (const Example& example : Examples()) {
    page += Concatenated({Roff(example.what), ":\n.PP\n.RS\n.nf\n", RoffOption(example.command),
                          "\n.fi\n.RE\n.PP\n"});
  }
  return page;
}

std::string BashCompletion() {
  std::string options;
  std::string values;
  for (const Option& option : Options()) {
    options += Concatenated({options.empty() ? "" : " ", option.name});
    if (option.value == OptionValue::kChoice) {
      values +=
          Concatenated({"    ", option.name, ") COMPREPLY=($(compgen -W ",
                        SingleQuoted(Joined(Choices(option), " ")), " -- \"$cur\")); return ;;\n"});
    } else if (option.value == OptionValue::kFile) {
      values += Concatenated(
          {"    ", option.name, ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n"});
    } else if (option.value != OptionValue::kNone) {
      values += Concatenated({"    ", option.name, ") return ;;\n"});
    }
  }
  return Concatenated(
      {"# bash completion for quillet-cli, made from its options.\n"
       "_quillet_cli() {\n"
       "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
       "  # bash splits --option=value at the =.\n"
       "  if [[ $cur == = ]]; then\n"
       "    cur=\n"
       "  elif [[ $prev == = ]]; then\n"
       "    prev=${COMP_WORDS[COMP_CWORD-2]}\n"
       "  fi\n"
       "  case $prev in\n",
       values,
       "  esac\n"
       "  if [[ $cur == -* ]]; then\n"
       "    COMPREPLY=($(compgen -W '",
       options,
       "' -- \"$cur\"))\n"
       "  else\n"
       "    COMPREPLY=($(compgen -f -- \"$cur\"))\n"
       "  fi\n"
       "}\n"
       "complete -o filenames -F _quillet_cli quillet-cli\n"});
}

std::string ZshCompletion() {
  std::string out =
      "#compdef quillet-cli\n# zsh completion for quillet-cli, made from its options.\n"
      "_arguments -s \\\n";
  for (const Option& option : Options()) {
    std::string summary;
    for (const char c : option.summary) {
      // Inside the brackets of a description, these are zsh's own.
      if (c == '[' || c == ']' || c == ':' || c == '\\') {
        summary += '\\';
      }
      summary += c;
    }
    std::string argument(option.name);
    if (option.value != OptionValue::kNone && option.name.size() > 2) {
      argument += "=";
    }
    argument += Concatenated({"[", summary, "]"});
    if (option.value == OptionValue::kChoice) {
      argument += Concatenated({":", option.valueShown, ":(", Joined(Choices(option), " "), ")"});
    } else if (option.value == OptionValue::kFile) {
      argument += ":file:_files";
    } else if (option.value != OptionValue::kNone) {
      argument += Concatenated({":", option.valueShown, ": "});
    }
    out += Concatenated({"  ", SingleQuoted(argument), " \\\n"});
  }
  return out + "  '*:file:_files'\n";
}

std::string FishCompletion() {
  std::string out = "# fish completion for quillet-cli, made from its options.\n";
  for (const Option& option : Options()) {
    out += "complete -c quillet-cli ";
    out += option.name.size() == 2 ? Concatenated({"-s ", option.name.substr(1)})
                                   : Concatenated({"-l ", option.name.substr(2)});
    if (option.value == OptionValue::kChoice) {
      out += Concatenated({" -x -a ", SingleQuoted(Joined(Choices(option), " "))});
    } else if (option.value == OptionValue::kFile) {
      out += " -r -F";
    } else if (option.value != OptionValue::kNone) {
      out += " -x";
    }
    out += Concatenated({" -d ", SingleQuoted(option.summary), "\n"});
  }
  return out;
}

}  // namespace quillet::cli
