// Each embedded file against its bytes, read at run time.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

#include "quillet/embedded/in_tree/files.h"
#include "quillet/embedded/texts/notes_txt.h"
#include "quillet/embedded/u8texts/notes_txt.h"

namespace {

// The paths are UTF-8, which Windows takes only as wide characters.
std::filesystem::path PathOf(const std::string& utf8)
{
#ifdef __cpp_char8_t
    return std::u8string(utf8.begin(), utf8.end());
#else
    return std::filesystem::u8path(utf8);
#endif
}

bool HoldsFile(std::string_view declared, const std::string& file)
{
    // Binary mode keeps Windows from turning CR LF into LF, which would make the bytes differ.
    std::ifstream in(PathOf(TEXTS + file), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that does not open reads as empty, so without is_open an empty declared text would
    // pass for a missing file.
    const bool holds = in.is_open() && declared == bytes;
    std::printf("%s %s (%zu bytes)\n", holds ? "ok  " : "FAIL", file.c_str(), bytes.size());
    return holds;
}

} // namespace

int main()
{
    // The size less one leaves out the terminator, and an explicit length keeps any zero byte
    // within the text.
    bool good = HoldsFile({texts::notes_txt, sizeof texts::notes_txt - 1}, "notes.txt");
    static_assert(std::is_same_v<decltype(u8texts::notes_txt[0]), const char8_t&>);
    // The call stands before && so that it runs and prints its line even after a failure.
    good = HoldsFile({reinterpret_cast<const char*>(u8texts::notes_txt), sizeof u8texts::notes_txt - 1}, "notes.txt") &&
           good;
    for (const auto& [path, text] : in_tree::files) {
        good = HoldsFile(text, "site/" + std::string(path)) && good;
    }
    // The loop would pass over a table that lacks entries, so the count is checked too.
    return good && in_tree::files.size() == 6 ? 0 : 1;
}
