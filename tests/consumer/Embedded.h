// What every check of the consumer does: the declaration against its file, read at run time.
#pragma once

#include <string_view>

// Whether the whole array `declared`, its terminator included, is exactly the bytes of
// TEXTS/`file` and one NUL.
bool HoldsFile(std::string_view declared, const char* file);

bool CheckNotes();
bool CheckLogo();
bool CheckGreeting();
bool CheckLarge();
bool CheckLogoView();
bool CheckQuery();
