// The system's ANSI lead bytes, read while the process starts.
#include "AnsiLeadBytes.h"

#include <windows.h>

namespace {

quillet::LeadBytes ReadAnsiLeadBytes() noexcept
{
    CPINFO info{};
    // Without the code page's description every byte is taken for a character of its own.
    if (!GetCPInfo(CP_ACP, &info))
        return {};
    return quillet::LeadBytes::FromRangePairs(info.LeadByte);
}

// Initialised with the process, before the framework starts the program.
const quillet::LeadBytes g_ansiLeadBytes = ReadAnsiLeadBytes();

} // namespace

const quillet::LeadBytes& AnsiLeadBytes() noexcept
{
    return g_ansiLeadBytes;
}
