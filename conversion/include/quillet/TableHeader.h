// TableHeader: the header of a table of a list of files, each declared
// in a header of its own beside it: their paths, sorted, each with the text its header
// declares, as a quillet::embedded::Table. Used by the CLI.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "quillet/Convert.h"
#include "quillet/LeadBytes.h"

namespace quillet {

struct TableOptions {
  std::string name;             // the table's, a C++ identifier
  std::string namespaceName;    // empty: none; a::b for nested ones
  std::string inlineNamespace;  // empty: none
};

// Why a list makes no table: what is wrong, and the line (from 1) it is on, or 0 for the
// whole list; empty when it makes one.
struct TableProblem {
  std::size_t line = 0;
  std::string what;
};

// Appends to `code` the table header of `list`: a line a file (LF or CR LF), its path, a tab,
// and the C++ name its header (NAME.h, beside the table's) declares it under. Each path is
// written as a literal as `pathOptions` ask, which keep its bytes.
[[nodiscard]] TableProblem WriteTableHeader(std::string_view list, const TableOptions& table,
                                            const CodeOptions& pathOptions,
                                            const LeadBytes& leadBytes, std::string& code);

}  // namespace quillet
