// TableHeader: the list is read whole, since a table's paths are sorted before any is written;
// a list names each file once, so it is small beside the files themselves.
#include "quillet/TableHeader.h"

#include <algorithm>
#include <map>
#include <vector>

#include "internal/DeclarationForms.h"
#include "quillet/Concatenated.h"

namespace quillet {

namespace {

// Turns a list of lines, each a path, a tab and a name, into the text of a C++ header that
// declares a table of them. ReadList cuts the list into entries; WriteTableHeader sorts them,
// refuses repeated paths and names, and fills the templates of declaration_forms in the order they
// stand in the header. Entries are views into the list, so its characters must stay in place until
// the header is written. The text grows in a local string, so a problem leaves the caller's `code`
// as it was.
struct Entry {
  std::string_view path;
  std::string_view name;
};

// `text` with each of its $words replaced by its value in `words`.
std::string Filled(std::string_view text, const std::map<std::string_view, std::string>& words) {
  // `at` throws std::out_of_range for a word the map lacks, so a form may be filled only once its
  // words are set.
  return declaration_forms::Filled(text, [&](std::string_view word) { return words.at(word); });
}

// The entries of the list, or the first problem of its lines.
TableProblem ReadList(std::string_view list, std::vector<Entry>& entries) {
  // Counts from 1 and includes blank lines; a problem with number 0 concerns the list as a whole.
  std::size_t number = 0;
  for (std::size_t start = 0; start < list.size();) {
    std::size_t end = list.find('\n', start);
    end = end == std::string_view::npos ? list.size() : end;
    std::string_view line = list.substr(start, end - start);
    start = end + 1;
    ++number;
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (line.empty()) {
      continue;
    }
    // The last tab divides the line, so a path may itself hold tabs: "a\tb\tName" gives the path
    // "a\tb" and the name "Name".
    const std::size_t tab = line.rfind('\t');
    if (tab == std::string_view::npos || tab == 0) {
      return {number, "needs a path, a tab and a C++ name"};
    }
    const Entry entry{line.substr(0, tab), line.substr(tab + 1)};
    if (std::string problem = NameProblem(entry.name); !problem.empty()) {
      return {number, "the name " + problem};
    }
    entries.push_back(entry);
  }
  // The caller takes entries.front(), which needs at least one entry.
  if (entries.empty()) {
    return {0, "lists no file"};
  }
  return {};
}

}  // namespace

TableProblem WriteTableHeader(std::string_view list, const TableOptions& table,
                              const CodeOptions& pathOptions, const LeadBytes& leadBytes,
                              std::string& code) {
  std::vector<Entry> entries;
  if (TableProblem problem = ReadList(list, entries); !problem.what.empty()) {
    return problem;
  }
  // Sorted as the table's lookup compares paths: by their bytes.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.path < b.path; });
  std::map<std::string_view, std::string_view> pathOfName;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Sorting has made equal paths neighbours, so comparing each with the one before finds every
    // repeat.
    if (i > 0 && entries[i].path == entries[i - 1].path) {
      return {0, Concatenated({"lists the path ", entries[i].path, " twice"})};
    }
    // When the name is taken, emplace leaves the map alone and `taken` points at the earlier
    // entry, whose path the message needs.
    const auto [taken, fresh] = pathOfName.emplace(entries[i].name, entries[i].path);
    if (!fresh) {
      return {0, Concatenated({"names both ", taken->second, " and ", entries[i].path, " as ",
                               entries[i].name})};
    }
  }

  namespace forms = declaration_forms;
  // "first" is the name of the lowest path after sorting, not of the list's first line. "entry"
  // and "path" are set in the loops below.
  std::map<std::string_view, std::string> words = {
      {"name", table.name},
      {"namespace", table.namespaceName},
      {"inline", table.inlineNamespace},
      {"first", std::string(entries.front().name)},
      {"entries", std::to_string(entries.size())},
  };
  const bool wrapped = !table.namespaceName.empty() || !table.inlineNamespace.empty();
  std::string out = Filled(forms::kTableOpening, words);
  out += forms::kTableInclude;
  for (const Entry& entry : entries) {
    words["entry"] = entry.name;
    out += Filled(forms::kEntryInclude, words);
  }
  out += forms::kBlankLine;
  if (!table.namespaceName.empty()) {
    out += Filled(forms::kNamespaceOpening, words);
  }
  if (!table.inlineNamespace.empty()) {
    out += Filled(forms::kInlineOpening, words);
  }
  if (wrapped) {
    out += forms::kBlankLine;
  }
  out += Filled(forms::kTableDeclaration, words);
  for (const Entry& entry : entries) {
    std::string literal;
    const ConvertReport report = ConvertText(entry.path, leadBytes, pathOptions, literal);
    if (report.outcome != ConvertReport::Outcome::kWritten) {
      return {0, Concatenated({"cannot write the path ", entry.path, " as a literal"})};
    }
    words["path"] = std::move(literal);
    words["entry"] = entry.name;
    out += Filled(forms::kTableEntry, words);
  }
  out += forms::kTableEnd;
  if (wrapped) {
    out += forms::kBlankLine;
  }
  // Opened last, the inline namespace closes first.
  if (!table.inlineNamespace.empty()) {
    out += Filled(forms::kInlineClosing, words);
  }
  if (!table.namespaceName.empty()) {
    out += Filled(forms::kNamespaceClosing, words);
  }
  code += out;
  return {};
}

}  // namespace quillet
