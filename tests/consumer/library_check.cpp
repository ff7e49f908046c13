// Quillet::conversion at run time, linked from the installed package.
#include <cstdio>

#include <quillet/CppLiteral.h>

int main()
{
    const bool good = quillet::MakeCppLiteral("a\"b", false, {}) == "\"a\\\"b\"";
    std::printf("%s Quillet::conversion at run time\n", good ? "ok  " : "FAIL");
    return good ? 0 : 1;
}
