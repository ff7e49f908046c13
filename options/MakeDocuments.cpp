// quillet-cli-documents FOLDER VERSION: writes quillet-cli's manual page and its completions
// for bash, zsh and fish into FOLDER, as the install rules take them.
#include <fstream>
#include <iostream>
#include <string>

#include "Documents.h"

namespace {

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
  if (argc != 3) {
    std::cerr << "usage: quillet-cli-documents FOLDER VERSION\n";
    return 2;
  }
  const std::string folder = argv[1];
  using namespace quillet::cli;
  const bool written = Write(folder + "/quillet-cli.1", ManPage(argv[2])) &&
                       Write(folder + "/quillet-cli.bash", BashCompletion()) &&
                       Write(folder + "/_quillet-cli", ZshCompletion()) &&
                       Write(folder + "/quillet-cli.fish", FishCompletion());
  return written ? 0 : 1;
}
