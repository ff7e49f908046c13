// StringStorage: a string grown and its new bytes written in place, once where the standard
// library allows it. Used by the Escaper and WholeText.
#pragma once

#include <cstddef>
#include <string>

namespace quillet {

// Grows `text` to `size` bytes and lets `write(data, size)` write them, keeping the first
// bytes it returns. With C++23's resize_and_overwrite no byte is filled first; a library
// without it (emscripten's, for the page) fills the new bytes with zeros before they are
// written.
template <class Write>
void ResizeAndOverwrite(std::string& text, std::size_t size, Write write) {
#ifdef __cpp_lib_string_resize_and_overwrite
  text.resize_and_overwrite(size, write);
#else
  text.resize(size);
  text.resize(write(text.data(), size));
#endif
}

}  // namespace quillet
