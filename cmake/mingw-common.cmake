# Shared by the two mingw toolchains. The -posix compilers are needed for GoogleTest's
# std::mutex; every Windows program is linked statically so it needs no DLL beside it.
set(CMAKE_C_COMPILER ${QUILLET_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUILLET_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUILLET_MINGW}-windres)
# Appended to, so that -DCMAKE_FIND_ROOT_PATH=PREFIX adds the root of a package built for
# Windows, such as Quillet's own; packages are looked for under the roots only, so that none
# built for this machine is taken by mistake.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QUILLET_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
