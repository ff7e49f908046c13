#include "quillet/embedded/texts/unicode/u16/greeting_sjis.h"
// A u8 declaration is of char8_t, which C++20 has.
#ifdef __cpp_char8_t
#include "quillet/embedded/texts/unicode/u8/greeting_sjis.h"
#endif

#include <string>
#include <string_view>

#include "Embedded.h"

namespace {

// The UTF-8 of UTF-16 code units of the Basic Multilingual Plane, as the greeting's are.
std::string Utf8Of(std::u16string_view units)
{
    std::string bytes;
    for (const char16_t unit : units) {
        if (unit < 0x80) {
            bytes += static_cast<char>(unit);
        } else if (unit < 0x800) {
            bytes += static_cast<char>(0xC0 | unit >> 6);
            bytes += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | unit >> 12);
            bytes += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return bytes;
}

} // namespace

// The code page 932 greeting as Unicode literals: the characters that iconv reads it as.
bool CheckGreetingUnicode()
{
    const std::u16string_view u16(texts::unicode::u16::greeting_sjis,
                                  sizeof texts::unicode::u16::greeting_sjis / 2 - 1);
    bool good = HoldsFile(Utf8Of(u16), "greeting.utf8");
#ifdef __cpp_char8_t
    const std::u8string_view u8(texts::unicode::u8::greeting_sjis, sizeof texts::unicode::u8::greeting_sjis - 1);
    good = HoldsFile(std::string_view(reinterpret_cast<const char*>(u8.data()), u8.size()), "greeting.utf8") && good;
#endif
    return good;
}
