# Cross-compiling for 64-bit Windows with mingw-w64 (Debian g++-mingw-w64-x86-64-posix).
#
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# MinGW keeps long double as the x87 80-bit format that all engine arithmetic needs (MSVC's long
# double is a 64-bit double; the top-level CMakeLists.txt refuses MSVC). The programs are linked
# statically, libgcc, libstdc++ and winpthread included, so that each .exe runs on its own with
# only the system DLLs. Tests run under Wine through CMAKE_CROSSCOMPILING_EMULATOR, in a private
# prefix under the build folder.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MSAPPROX_MINGW_TRIPLE x86_64-w64-mingw32)
# The posix thread model: std::thread and std::mutex without extra headers.
find_program(CMAKE_C_COMPILER NAMES ${MSAPPROX_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${MSAPPROX_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${MSAPPROX_MINGW_TRIPLE}-windres REQUIRED)

# Libraries and packages come from the MinGW tree only, never from the build machine's own; more
# roots (a Qt built for MinGW, for instance) can be given with -DCMAKE_FIND_ROOT_PATH=...
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${MSAPPROX_MINGW_TRIPLE})
list(REMOVE_DUPLICATES CMAKE_FIND_ROOT_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# MinGW's own printf/scanf family, which knows the 80-bit long double; the msvcrt functions
# would treat long double as a 64-bit double.
set(CMAKE_C_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Wine runs the test programs: quiet, without a display, with its own prefix in the build folder
# (created by the first program that starts, or beforehand by scripts/test-windows.sh), and
# without the Mono and Gecko installers that a new prefix would otherwise offer.
find_program(MSAPPROX_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(MSAPPROX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      env WINEPREFIX=${CMAKE_BINARY_DIR}/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
          ${MSAPPROX_WINE})
else()
  message(WARNING "Wine (Debian wine64) not found: the Windows test programs cannot run here")
endif()
