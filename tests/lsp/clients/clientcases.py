"""The cases the real clients' tests run on quillet-lsp, and the one program g++ compiles from the
files the editors saved, which checks each literal's bytes or value."""
import os
import subprocess

TEXT_TO_LITERAL = 'Quillet: text to literal'
TEXT_TO_RAW = 'Quillet: text to raw literal'
LITERAL_TO_TEXT = 'Quillet: literal to text'
RESPELL_RAW = 'Quillet: re-spell as raw literal'
RESPELL_ESCAPED = 'Quillet: re-spell as escaped literal'
RESPELL_MSVC = 'Quillet: re-spell for MSVC'
RESPELLINGS = (('raw', RESPELL_RAW), ('escaped', RESPELL_ESCAPED), ('msvc', RESPELL_MSVC))

# Texts as lines, joined by the document's line break: quotes, backslashes, tabs, what once
# were trigraphs, percent signs, é, 日本 and 😀, closers of raw literals, a backslash that ends a
# line, and a last empty line (so the text ends with a line break).
TEXTS = [
    ([b'say "hi" at 100% in C:\\dir'], 'quotes, a backslash, a percent sign'),
    ([b'\ttab\tand ??= and ??/ and ???'], 'tabs and trigraphs'),
    (['caf\u00e9 \u65e5\u672c \U0001F600'.encode()], 'é, 日本, 😀'),
    ([b'first "line"', b'  second \\ line', b''], 'lines, the last one empty'),
    ([b')" and )x" and )a" inside', b'R"(raw)"'], 'closers of raw literals'),
    ([b'percent %d %s %%', b'back\\slash at its end\\', b'next'], 'a backslash before a line break'),
]

# Literals of every kind, in a document of LF lines.
LITERALS = [
    b'"say \\"hi\\"\\n" "at 100%"',
    b'R"(C:\\dir)" "\\t" R"x(a)"b)x"',
    'u8"caf\\u00E9 \u65e5\u672c"'.encode(),
    'u"\\U0001F600 \u00e9"'.encode(),
    'U"\U0001F600" /* c */ U"x"'.encode(),
    b'L"wide \\x41"',
    b'"\\351t\\351"',
    b'"a\\0b" "?\\?\\?="',
    b'"line one\\n"\n    // between\n    "line two\\r\\n"',
    b'R"(raw\nline)"',
]

# The text of the literals whose value is UTF-8 and whose line breaks are the document's (LF).
TEXT_OF = {
    LITERALS[0]: b'say "hi"\nat 100%',
    LITERALS[1]: b'C:\\dir\ta)"b',
    LITERALS[2]: 'caf\u00e9 \u65e5\u672c'.encode(),
    LITERALS[4]: '\U0001F600x'.encode(),
    LITERALS[9]: b'raw\nline',
}

# What the paste command is given, its LF made the document's line break.
PASTED = 'a "quoted" C:\\path\n\tand 100% caf\u00e9 \U0001F600'.encode()


def bytes_check(name, expected):
    """C++ that checks the array `name` holds exactly `expected` and its terminator."""
    numbers = ', '.join(str(byte) for byte in expected) or '0'
    return ('static const unsigned char expected[] = {%s};\n'
            'return sizeof %s - 1 == %d && std::memcmp(%s, expected, %d) == 0;'
            % (numbers, name, len(expected), name, len(expected)))


# The re-spelling kValue against the literal kOriginal it was made from: same type, same size,
# same code units.
SAME_VALUE_CHECK = ('static_assert(std::is_same_v<decltype(kOriginal), decltype(kValue)>);\n'
                    'return sizeof kOriginal == sizeof kValue && '
                    'std::memcmp(kOriginal, kValue, sizeof kValue) == 0;')


def compile_and_run(cxx, work, checks):
    """Compiles the saved files, each in a namespace with its check, under strict warnings, into
    one program, and runs it; the problems found."""
    program = ['#include <cstring>', '#include <cstdio>', '#include <type_traits>']
    for name, saved, check in checks:
        path = os.path.join(work, name + '.saved.cpp')
        with open(path, 'wb') as file:
            file.write(saved)
        program += ['namespace %s {' % name, '#include "%s"' % path,
                    'bool Check() {', check, '}', '}  // namespace %s' % name]
    program += ['int main() {', 'int failed = 0;']
    for name, _, _ in checks:
        program += ['if (!%s::Check()) { std::puts("%s: the literal holds other bytes"); ++failed; }'
                    % (name, name)]
    program += ['return failed == 0 ? 0 : 1;', '}']
    source = os.path.join(work, 'judge.cpp')
    with open(source, 'w') as file:
        file.write('\n'.join(program) + '\n')
    judge = os.path.join(work, 'judge')
    compiled = subprocess.run([cxx, '-std=c++20', '-Wall', '-Wextra', '-pedantic', '-Werror',
                               '-o', judge, source], capture_output=True)
    if compiled.returncode != 0:
        return ['g++ refused the saved files:\n' + compiled.stderr.decode(errors='replace')]
    ran = subprocess.run([judge], capture_output=True)
    return [line for line in ran.stdout.decode().splitlines() if line]
