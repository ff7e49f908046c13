// Panel: the page's options panel, made from the options' panel entries: a fieldset a group, in
// the order the groups first come, and in each the options in their own order.
#include <algorithm>
#include <string>
#include <vector>

#include "Documents.h"
#include "Options.h"

namespace quillet::cli {

namespace {

// The text as HTML, with `code` between backquotes as code.
std::string Html(std::string_view text) {
  std::string html;
  // Flips at each backquote, so "use `--x`" becomes use <code>--x</code>. Backquotes have to come
  // in pairs, or the last code element stays open in the page.
  bool inCode = false;
  for (const char c : text) {
    switch (c) {
      case '&':
        html += "&amp;";
        break;
      case '<':
        html += "&lt;";
        break;
      case '>':
        html += "&gt;";
        break;
      case '"':
        html += "&quot;";
        break;
      case '`':
        html += inCode ? "</code>" : "<code>";
        inCode = !inCode;
        break;
      default:
        html += c;
    }
  }
  return html;
}

// "codepage" for --codepage: the id of its control, and its name in the page's address.
std::string_view Id(const Option& option) { return option.name.substr(2); }

// The label's "for" has to equal the id that Attributes gives the control, so both take it from
// Id. The option's name goes in without Html, so it must hold no character that HTML treats as
// special.
std::string Label(const Option& option) {
  std::string label = "<label for=\"";
  label.append(Id(option));
  label += "\">";
  label += Html(option.panel.label);
  label += " (<code>";
  label.append(option.name);
  label += "</code>)</label>";
  return label;
}

// id="prefix" data-option="prefix", and the note that describes it.
std::string Attributes(const Option& option) {
  std::string attributes = " id=\"";
  attributes.append(Id(option));
  attributes += "\" data-option=\"";
  attributes.append(Id(option));
  attributes += '"';
  // The id named here is that of the paragraph PanelHtml writes after the control. Both places
  // test the note for being empty and add "-note"; change them together.
  if (!option.panel.note.empty()) {
    attributes += " aria-describedby=\"";
    attributes.append(Id(option));
    attributes += "-note\"";
  }
  return attributes;
}

std::string Control(const Option& option) {
  const PanelEntry& panel = option.panel;
  // This test comes first: an option that takes no value is a checkbox whatever its entries or
  // placeholder say.
  if (option.value == OptionValue::kNone) {
    return "<span class=\"check\"><input type=\"checkbox\"" + Attributes(option) + ">" +
           Label(option) + "</span>\n";
  }
  std::string control = Label(option) + "\n";
  if (!panel.entries.empty()) {
    control += "<select" + Attributes(option) + ">\n";
    for (const std::string_view entry : SplitAtBars(panel.entries)) {
      const std::string_view value = entry.substr(0, entry.find(':'));
      // "a: words" has the value "a" and is shown whole. ": words" has an empty value and is shown
      // without its first two characters, as "words"; the min keeps substr from throwing on an
      // entry of one character or none.
      const std::string_view shown =
          value.empty() ? entry.substr(std::min<std::size_t>(entry.size(), 2)) : entry;
      control += "<option value=\"" + Html(value) + "\">" + Html(shown) + "</option>\n";
    }
    return control + "</select>\n";
  }
  const bool number = option.value == OptionValue::kBytes;
  control += number ? "<input type=\"number\" min=\"0\" step=\"1\" inputmode=\"numeric\""
                    : "<input type=\"text\" spellcheck=\"false\" autocomplete=\"off\"";
  control += Attributes(option);
  if (!panel.placeholder.empty()) {
    control += " placeholder=\"" + Html(panel.placeholder) + "\"";
  }
  return control + ">\n";
}

}  // namespace

std::string PanelHtml() {
  std::vector<std::string_view> groups;
  for (const Option& option : Options()) {
    const std::string_view group = option.panel.group;
    // Options without a group get no control at all.
    if (!group.empty() && std::find(groups.begin(), groups.end(), group) == groups.end()) {
      groups.push_back(group);
    }
  }
  std::string html;
  // Going through the options again for each group gathers members that stand apart: groups A, B,
  // A give one fieldset A with two options, then B.
  for (const std::string_view group : groups) {
    html += "<fieldset>\n<legend>" + Html(group) + "</legend>\n";
    for (const Option& option : Options()) {
      if (option.panel.group != group) {
        continue;
      }
      html += Control(option);
      if (!option.panel.note.empty()) {
        html += "<p id=\"";
        html.append(Id(option));
        // Html runs last, on what WithSets returns, so backquotes in that text become code
        // elements too.
        html +=
            "-note\" class=\"note\">" + Html(WithSets(option.panel.note, option, "`")) + "</p>\n";
      }
    }
    html += "</fieldset>\n";
  }
  return html;
}

}  // namespace quillet::cli
