// ReservedNames: the macros are those a program is likely to meet, by the header that defines
// them; a name is taken as such whatever namespace it is declared in, since a macro knows none.
#include "internal/ReservedNames.h"

#include <algorithm>
#include <iterator>

namespace quillet {

namespace {

constexpr std::string_view kStandardMacros[] = {
    // <cstddef>, <cstdio>, <cstdlib>, <cerrno>, <cassert>, <csetjmp>, <cstdarg>
    "NULL",
    "offsetof",
    "EOF",
    "BUFSIZ",
    "FILENAME_MAX",
    "FOPEN_MAX",
    "L_tmpnam",
    "TMP_MAX",
    "SEEK_SET",
    "SEEK_CUR",
    "SEEK_END",
    "stdin",
    "stdout",
    "stderr",
    "EXIT_SUCCESS",
    "EXIT_FAILURE",
    "RAND_MAX",
    "MB_CUR_MAX",
    "errno",
    "EDOM",
    "ERANGE",
    "EILSEQ",
    "assert",
    "setjmp",
    "va_arg",
    "va_copy",
    "va_end",
    "va_start",
    // <climits>, <cstdint>, <cwchar>, <cmath>
    "CHAR_BIT",
    "CHAR_MIN",
    "CHAR_MAX",
    "SCHAR_MIN",
    "SCHAR_MAX",
    "UCHAR_MAX",
    "SHRT_MIN",
    "SHRT_MAX",
    "USHRT_MAX",
    "INT_MIN",
    "INT_MAX",
    "UINT_MAX",
    "LONG_MIN",
    "LONG_MAX",
    "ULONG_MAX",
    "LLONG_MIN",
    "LLONG_MAX",
    "ULLONG_MAX",
    "SIZE_MAX",
    "PTRDIFF_MIN",
    "PTRDIFF_MAX",
    "WCHAR_MIN",
    "WCHAR_MAX",
    "WEOF",
    "HUGE_VAL",
    "INFINITY",
    "NAN",
    // <csignal>, <ctime>, <clocale>
    "SIGABRT",
    "SIGFPE",
    "SIGILL",
    "SIGINT",
    "SIGSEGV",
    "SIGTERM",
    "SIG_DFL",
    "SIG_ERR",
    "SIG_IGN",
    "CLOCKS_PER_SEC",
    "LC_ALL",
    "LC_COLLATE",
    "LC_CTYPE",
    "LC_MONETARY",
    "LC_NUMERIC",
    "LC_TIME",
    // predefined by GCC and Clang in the GNU modes (-std=gnu++17)
    "linux",
    "unix",
    "i386",
    // <windows.h>
    "min",
    "max",
    "TRUE",
    "FALSE",
    "ERROR",
    "DELETE",
    "IN",
    "OUT",
    "OPTIONAL",
    "CONST",
    "VOID",
    "interface",
    "near",
    "far",
    "small",
    "hyper",
    "PASCAL",
    "CALLBACK",
    "WINAPI",
    "APIENTRY",
};

}  // namespace

std::string_view ReservedNameReason(std::string_view identifier) {
  if (identifier.find("__") != std::string_view::npos ||
      (identifier.size() > 1 && identifier[0] == '_' && identifier[1] >= 'A' &&
       identifier[1] <= 'Z')) {
    return "is reserved for the implementation";
  }
  if (identifier == "main") {
    return "is the program's entry point";
  }
  if (std::find(std::begin(kStandardMacros), std::end(kStandardMacros), identifier) !=
      std::end(kStandardMacros)) {
    return "is a macro of the standard library, the compilers or the Windows headers";
  }
  return {};
}

}  // namespace quillet
