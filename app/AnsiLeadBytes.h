// The lead bytes of the system's ANSI code page, which the converter dialog hands to the core.
// Read once, while the process starts, as the run-time's multi-byte routines do.
#pragma once

#include "LeadBytes.h"

const quillet::LeadBytes& AnsiLeadBytes() noexcept;
