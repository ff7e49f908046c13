// The consumer's checks: each embedded file against its bytes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Embedded.h"

namespace {

// The path of a text, whose name may hold characters past ASCII, in UTF-8: made a path as
// UTF-8, so that a Windows build opens it by its wide name rather than in the ANSI code page.
std::filesystem::path PathOf(const char* file)
{
    const std::string utf8 = std::string(TEXTS) + file;
#ifdef __cpp_char8_t
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return std::filesystem::u8path(utf8);
#endif
}

} // namespace

bool HoldsFile(std::string_view declared, const char* file)
{
    std::ifstream in(PathOf(file), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool holds = in.is_open() && declared == bytes;
    std::printf("%s %s (%zu bytes)\n", holds ? "ok  " : "FAIL", file, bytes.size());
    return holds;
}

int main()
{
    bool good = CheckNotes();
    good = CheckLogo() && good;
    good = CheckKinds() && good;
    good = CheckGreeting() && good;
    good = CheckGreetingUnicode() && good;
    good = CheckLarge() && good;
    good = CheckLogoView() && good;
    good = CheckQuery() && good;
    good = CheckTable() && good;
    good = CheckLayouts() && good;
    good = CheckSite() && good;
    return good ? 0 : 1;
}
