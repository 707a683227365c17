# Cross-builds the programs and their tests for 64-bit Windows with Debian's mingw-w64:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/windows-toolchain.cmake ...
# The -posix compilers, because GoogleTest needs std::mutex and std::thread. Libraries and
# headers come only from the mingw sysroot and the prefixes of the cross-built dependencies
# (ONDALUX_WINDOWS_PREFIXES, a list; scripts/build.sh passes the cache's). Tests and other
# programs the build runs go through wine.
# SPDX-License-Identifier: Zlib
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_triple x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_triple}-windres)

# The prefixes reach try_compile projects too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ONDALUX_WINDOWS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH /usr/${_triple} ${ONDALUX_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Debian's libz-mingw-w64-dev has a DLL and a static zlib: the static one, as for everything.
set(ZLIB_USE_STATIC_LIBS ON)

# Through the project's wine wrapper: a prefix of its own, quiet.
find_program(ONDALUX_WINE NAMES wine)
if(ONDALUX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine.sh)
endif()
