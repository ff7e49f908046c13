// quillet-cli-documents FOLDER VERSION: writes quillet-cli's manual page and its completions
// for bash, zsh and fish into FOLDER, as the install rules take them.
// quillet-cli-documents --readme-list FILE: writes the Windows read-me's list of options.
// quillet-cli-documents --readme-table: prints the README's table of options.
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "Documents.h"

namespace {

// The Windows read-me's lines, which Notepad shows whole in its narrowest window.
constexpr std::size_t kReadmeWidth = 78;

bool Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) {
    std::cerr << "quillet-cli-documents: cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace quillet::cli;
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (argc == 2 && first == "--readme-table") {
    std::cout << OptionTable();
    return std::cout.flush() ? 0 : 1;
  }
  if (argc == 3 && first == "--readme-list") {
    return Write(argv[2], OptionList(kReadmeWidth)) ? 0 : 1;
  }
  if (argc != 3 || first.starts_with("--")) {
    std::cerr << "usage: quillet-cli-documents FOLDER VERSION\n"
                 "       quillet-cli-documents --readme-list FILE\n"
                 "       quillet-cli-documents --readme-table\n";
    return 2;
  }
  const std::string folder = argv[1];
  const bool written = Write(folder + "/quillet-cli.1", ManPage(argv[2])) &&
                       Write(folder + "/quillet-cli.bash", BashCompletion()) &&
                       Write(folder + "/_quillet-cli", ZshCompletion()) &&
                       Write(folder + "/quillet-cli.fish", FishCompletion());
  return written ? 0 : 1;
}
