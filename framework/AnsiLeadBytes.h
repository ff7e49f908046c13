// The lead bytes of the system's ANSI code page, for the searches and conversions of the program's
// text: the converter dialog hands them to the core, the link label searches its command with them.
// Read once, while the process starts, as the run-time's multi-byte routines do.
#pragma once

#include "quillet/LeadBytes.h"

const quillet::LeadBytes& AnsiLeadBytes() noexcept;
