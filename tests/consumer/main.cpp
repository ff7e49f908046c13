// The consumer's checks: each embedded file against its bytes, and the library at run time.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <quillet/CppLiteral.h>

#include "Embedded.h"

bool HoldsFile(std::string_view declared, const char* file)
{
    std::ifstream in(std::string(TEXTS) + file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool holds = !bytes.empty() && declared.size() == bytes.size() + 1 && declared.back() == '\0' &&
                       declared.substr(0, bytes.size()) == bytes;
    std::printf("%s %s (%zu bytes)\n", holds ? "ok  " : "FAIL", file, bytes.size());
    return holds;
}

int main()
{
    bool good = CheckNotes();
    good = CheckLogo() && good;
    good = CheckGreeting() && good;
    good = CheckLarge() && good;
    good = CheckLogoView() && good;
    good = CheckQuery() && good;
    const bool library = quillet::MakeCppLiteral("a\"b", false, {}) == "\"a\\\"b\"";
    std::printf("%s Quillet::conversion at run time\n", library ? "ok  " : "FAIL");
    return good && library ? 0 : 1;
}
