// quillet-lsp: the language server over standard input and output.
#include <cstdio>
#include <iostream>
#include <new>

#include "MessageStream.h"
#include "Server.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

int main() {
#if defined(_WIN32)
  // The framing counts bytes: no CR may be added or taken away.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  quillet::lsp::MessageStream stream(std::cin, std::cout);
  quillet::lsp::Server server(stream);
  try {
    return server.Run();
  } catch (const std::bad_alloc&) {
    std::fputs("quillet-lsp: out of memory\n", stderr);
    return 1;
  }
}
