// What every check of the consumer does: the text declared against its file, read at run time.
#pragma once

#include <cstddef>
#include <string_view>

// Whether `declared` is exactly the bytes of TEXTS/`file`.
bool HoldsFile(std::string_view declared, const char* file);
// The same for an array, whose last element is the terminator that follows the text.
template <std::size_t N>
bool HoldsFile(const char (&declared)[N], const char* file)
{
    return declared[N - 1] == '\0' && HoldsFile(std::string_view(declared, N - 1), file);
}

bool CheckNotes();
bool CheckLogo();
bool CheckKinds();
bool CheckGreeting();
bool CheckGreetingUnicode();
bool CheckLarge();
bool CheckLogoView();
bool CheckQuery();
bool CheckTable();
bool CheckLayouts();
bool CheckSite();
bool CheckLibraryConfig();
