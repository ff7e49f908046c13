// The one description of the options against what is written from it elsewhere: the README,
// whose synopsis and table of options must say what the program takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "CommandLine.h"
#include "Documents.h"
#include "Options.h"

namespace quillet::cli {
namespace {

std::string Readme() {
  std::ifstream in(QUILLET_README, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Options, TheReadmesSynopsisIsTheProgramsOwn) {
  const std::string readme = Readme();
  const std::string opening = "### Synopsis\n\n```\n";
  const std::size_t start = readme.find(opening);
  ASSERT_NE(start, std::string::npos) << "the README has no synopsis";
  const std::size_t from = start + opening.size();
  EXPECT_EQ(readme.substr(from, readme.find("```", from) - from), Synopsis(""));
}

// The README's table of options is the one the description makes, word for word; when the
// description changes, `quillet-cli-documents --readme-table` prints the table to put there.
TEST(Options, TheReadmesTableOfOptionsIsTheDescriptions) {
  const std::string readme = Readme();
  const std::size_t section = readme.find("\n### Options\n");
  ASSERT_NE(section, std::string::npos) << "the README has no section of options";
  const std::size_t from = readme.find("\n| option |", section);
  ASSERT_NE(from, std::string::npos) << "the README's section of options has no table";
  const std::size_t to = readme.find("\n\n", from);
  EXPECT_EQ(readme.substr(from + 1, to - from), OptionTable());
}

// Each row of the table is two cells, whatever the words hold: a bar of a value (u8|u|U|L) is
// escaped, and in the second cell so is every character that Markdown would read as markup or
// an entity (&, <, `, a backslash before punctuation).
TEST(Options, TheReadmesTableKeepsEachOptionInItsTwoCells) {
  const std::string table = OptionTable();
  std::size_t rows = 0;
  for (std::size_t line = 0; line < table.size(); line = table.find('\n', line) + 1) {
    const std::string_view row(table.data() + line, table.find('\n', line) - line);
    std::size_t bars = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i] == '\\') {
        ++i;  // the character after a backslash is as it is
      } else if (row[i] == '|') {
        ++bars;
      } else if (bars == 2 &&
                 std::string_view("`*_[]<>~&").find(row[i]) != std::string_view::npos) {
        ADD_FAILURE() << "markup in " << row;
      }
    }
    EXPECT_EQ(bars, 3U) << row;
    ++rows;
  }
  EXPECT_EQ(rows, Options().size() + 2);  // the heading and its rule
  EXPECT_NE(table.find("| `--prefix=u8\\|u\\|U\\|L` |"), std::string::npos) << table;
}

// The Windows read-me's list gives every option, each at the start of its line, the summary
// beside it, in lines as narrow as asked.
TEST(Options, TheReadmesListGivesEveryOptionInLinesOfItsWidth) {
  const std::string list = OptionList(78);
  for (const Option& option : Options()) {
    const std::string start = std::string("\n  ").append(option.name);
    EXPECT_NE(("\n" + list).find(start), std::string::npos) << option.name << " is missing";
    EXPECT_NE(list.find(option.summary.substr(0, option.summary.find(' '))), std::string::npos)
        << option.name << "'s summary is missing";
  }
  for (std::size_t line = 0; line < list.size(); line = list.find('\n', line) + 1) {
    EXPECT_LE(list.find('\n', line) - line, 78U) << list.substr(line, list.find('\n', line) - line);
  }
}

// A row of the README's table of options names each: "| `--codepage=N` |", "| `--help`, ...".
TEST(Options, TheReadmeDescribesEveryOptionInItsTable) {
  const std::string readme = Readme();
  for (const Option& option : Options()) {
    bool found = false;
    for (std::size_t line = readme.find("\n| "); line != std::string::npos && !found;
         line = readme.find("\n| ", line + 1)) {
      const std::string_view row(readme.data() + line, readme.find('\n', line + 1) - line);
      for (const char after : {'`', '=', ' '}) {
        std::string spelled = "`";
        spelled += option.name;
        spelled += after;
        found = found || row.find(spelled) != std::string_view::npos;
      }
    }
    EXPECT_TRUE(found) << option.name << " has no row in the README";
  }
}

// Every choice and option name the completions offer is the program's own.
TEST(Options, CompletionsOfferEachOptionAndEachChoice) {
  // bash offers the names as one list of words.
  const std::string bash = BashCompletion();
  const std::string listStart = "compgen -W '-";
  const std::size_t from = bash.find(listStart) + listStart.size() - 1;
  std::string names = " ";
  names.append(bash, from, bash.find('\'', from) - from);
  names += ' ';
  const std::string zsh = ZshCompletion();
  const std::string fish = FishCompletion();
  for (const Option& option : Options()) {
    SCOPED_TRACE(std::string(option.name));
    const std::string name(option.name);
    std::string word = " ";
    word += name;
    word += ' ';
    EXPECT_NE(names.find(word), std::string::npos) << names;
    EXPECT_NE(zsh.find(std::string("'").append(name)), std::string::npos);
    std::string fishName = name.size() == 2 ? "-s " : "-l ";
    fishName += name.substr(name.size() == 2 ? 1 : 2);
    EXPECT_NE(fish.find(fishName + ' '), std::string::npos);
  }
  EXPECT_NE(fish.find("-l prefix -x -a 'u8 u U L'"), std::string::npos) << fish;
  EXPECT_NE(zsh.find(":crlf|any:(crlf any)"), std::string::npos) << zsh;
}

// The page's panel offers each option it shows once, and each value of its lists is one the
// program's own reader takes, so what the page sends is never refused for its panel's sake.
TEST(Options, ThePanelOffersOnlyValuesTheProgramTakes) {
  const std::string panel = PanelHtml();
  for (const Option& option : Options()) {
    if (option.panel.group.empty()) {
      continue;
    }
    SCOPED_TRACE(std::string(option.name));
    const std::string id = "id=\"" + std::string(option.name.substr(2)) + "\"";
    const std::size_t at = panel.find(id);
    ASSERT_NE(at, std::string::npos) << panel;
    EXPECT_EQ(panel.find(id, at + 1), std::string::npos) << "offered twice";
    if (option.panel.entries.empty()) {
      continue;
    }
    const std::size_t end = panel.find("</select>", at);
    const std::string valueStart = "<option value=\"";
    for (std::size_t value = panel.find(valueStart, at); value < end;
         value = panel.find(valueStart, value + 1)) {
      const std::size_t from = value + valueStart.size();
      const std::string given = panel.substr(from, panel.find('"', from) - from);
      if (given.empty()) {
        continue;  // the option left out
      }
      const std::string argument = std::string(option.name) + "=" + given;
      const char* const argv[] = {"quillet-cli", argument.c_str()};
      const CommandLine commandLine = ParseCommandLine(2, argv);
      EXPECT_EQ(commandLine.outcome, CommandLine::Outcome::kConvert)
          << argument << ": " << commandLine.problem;
    }
  }
}

// An option that stands for others (--embed) names them in its help and in the page's note as
// it sets them, and each is one the reader takes as it stands.
// The help, the manual page and the panel name the options a preset sets from the preset
// itself, each option as a command line takes it.
TEST(Options, WhatAnOptionSetsIsWhatItsWordsSay) {
  const std::string help = OptionList(100000);  // each option on a line of its own
  const std::string panel = PanelHtml();
  for (const std::string& written : {help, panel, Help(), ManPage("1")}) {
    EXPECT_EQ(written.find(kSetsMark), std::string::npos) << written;
  }
  for (const Option& option : Options()) {
    SCOPED_TRACE(option.name);
    const bool sets = !option.sets.empty();
    EXPECT_EQ(option.more.find(kSetsMark) != std::string_view::npos, sets) << option.more;
    EXPECT_EQ(option.panel.note.find(kSetsMark) != std::string_view::npos,
              sets && !option.panel.label.empty())
        << option.panel.note;
    if (!sets) {
      continue;
    }
    const std::size_t start = help.find("  " + std::string(option.name) + " ");
    ASSERT_NE(start, std::string::npos) << help;
    const std::string own = help.substr(start, help.find('\n', start) - start);
    EXPECT_NE(own.find(option.sets), std::string::npos) << own;
    std::string_view settings = option.sets;
    while (!settings.empty()) {
      const std::string setting(settings.substr(0, settings.find(' ')));
      settings.remove_prefix(std::min(settings.size(), setting.size() + 1));
      EXPECT_NE(panel.find("<code>" + setting + "</code>"), std::string::npos)
          << setting << " in " << panel;
      const char* const argv[] = {"quillet-cli", setting.c_str()};
      const CommandLine commandLine = ParseCommandLine(2, argv);
      EXPECT_EQ(commandLine.outcome, CommandLine::Outcome::kConvert)
          << setting << ": " << commandLine.problem;
    }
  }
}

}  // namespace
}  // namespace quillet::cli
