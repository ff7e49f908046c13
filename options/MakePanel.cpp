// quillet-page-panel FILE: writes the page's options panel, as HTML, into FILE for the page's
// build to put in place.
#include <fstream>
#include <iostream>

#include "Documents.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: quillet-page-panel FILE\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << quillet::cli::PanelHtml();
  out.close();
  if (!out) {
    std::cerr << "quillet-page-panel: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
