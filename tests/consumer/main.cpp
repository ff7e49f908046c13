// The consumer's checks: each embedded file against its bytes.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "Embedded.h"

bool HoldsFile(std::string_view declared, const char* file)
{
    std::ifstream in(std::string(TEXTS) + file, std::ios::binary);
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
