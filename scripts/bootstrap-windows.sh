#!/usr/bin/env bash
# Sets up the Windows cross-build: mingw-w64, wine, NSIS, zip, icoutils, CMake and make through
# apt-get (all that ./package.sh windows needs on a minimal Debian 12 with git), then raylib
# (RGFW backend), giflib and GoogleTest cross-built as static libraries into the cache beside
# the Linux raylib, each in its own prefix under $RAYLIB_CACHE/windows. Safe to run again:
# a library already built with today's options is kept.
#
# On success the last line is "windows prefixes: <dir>;<dir>;<dir>", the list that
# cmake/windows-toolchain.cmake takes as ONDALUX_WINDOWS_PREFIXES; it is also kept in
# $RAYLIB_CACHE/windows/prefixes.txt.
# SPDX-License-Identifier: Zlib
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/bootstrap.sh"  # say, fail, install_packages, fetch_source, raylib_options

toolchain="$here/../cmake/windows-toolchain.cmake"
windows="$RAYLIB_CACHE/windows"
work="$windows/src"
packages=(mingw-w64 libz-mingw-w64-dev wine wine64 nsis zip icoutils cmake make xvfb xauth googletest
          dpkg-dev ca-certificates gettext)

# True when prefix $1 holds a build made from recipe $2; otherwise clears it for a new one.
built_with() {
    [ "$(cat "$1/ondalux-recipe.txt" 2>/dev/null)" = "$2" ] && return 0
    rm -rf "$1"
    return 1
}

# Unpacks Debian's source package $1 into $work/$1, with Debian's patches, and prints the
# tree's path. Suites to look in may follow (see fetch_source).
unpacked_source() {
    local name=$1; shift
    rm -rf "${work:?}/$name"; mkdir -p "$work/$name"
    fetch_source "$work/$name" "$name" "$@" >&2 || fail "$name: could not fetch Debian's source package"
    dpkg-source --no-check -x "$(ls "$work/$name/$name"_*.dsc | head -n 1)" "$work/$name/tree" >/dev/null \
        || fail "$name: could not unpack Debian's source package"
    printf '%s\n' "$work/$name/tree"
}

# Configures, builds and installs a CMake project $2 into prefix $1 with the toolchain.
cmake_install() {
    local prefix=$1 src=$2 name; name=$(basename "$prefix"); shift 2
    local build="$work/$name-build"
    rm -rf "$build"
    cmake -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
        >"$work/$name-configure.log" 2>&1 || fail "$name: configure failed, see $work/$name-configure.log"
    cmake --build "$build" -j"$(nproc)" >"$work/$name-build.log" 2>&1 \
        || fail "$name: build failed, see $work/$name-build.log"
    cmake --install "$build" >"$work/$name-install.log" 2>&1 || fail "$name: install failed"
    rm -rf "$build"
}

# raylib's options as for Linux, but without -fstack-clash-protection: GCC 12 for mingw
# stops on it with an internal error (in its SEH unwind information).
windows_raylib_options=("${raylib_options[@]// -fstack-clash-protection/}" -DPLATFORM=RGFW)

install_windows_raylib() {
    local prefix="$windows/raylib" recipe
    recipe=$(printf '%s\n' "${windows_raylib_options[@]}" "licence kept")
    built_with "$prefix" "$recipe" && { say "windows raylib: present"; return; }
    say "windows raylib: building (RGFW backend, static) into $prefix"
    local tree; tree=$(unpacked_source raylib)
    cmake_install "$prefix" "$tree" "${windows_raylib_options[@]}"
    cp "$tree/LICENSE" "$prefix/LICENSE"
    printf '%s\n' "$recipe" >"$prefix/ondalux-recipe.txt"
}

# giflib's library is eight C files; its own Makefile builds shared libraries and tools too.
install_windows_giflib() {
    local prefix="$windows/giflib" recipe="giflib: static, -O2, licence kept" tree f
    built_with "$prefix" "$recipe" && { say "windows giflib: present"; return; }
    say "windows giflib: building (static) into $prefix"
    # The release this machine runs, whose giflib the Linux build links too.
    tree=$(unpacked_source giflib "$(. /etc/os-release && echo "${VERSION_CODENAME:-stable}")")
    mkdir -p "$prefix/lib" "$prefix/include" "$tree/obj"
    for f in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
        x86_64-w64-mingw32-gcc-posix -O2 -c "$tree/$f.c" -o "$tree/obj/$f.o" || fail "giflib: $f.c does not build"
    done
    x86_64-w64-mingw32-ar rcs "$prefix/lib/libgif.a" "$tree"/obj/*.o
    cp "$tree/gif_lib.h" "$prefix/include/"
    cp "$tree/COPYING" "$prefix/COPYING"
    printf '%s\n' "$recipe" >"$prefix/ondalux-recipe.txt"
}

install_windows_googletest() {
    local prefix="$windows/googletest" recipe
    recipe="googletest $(dpkg-query -W -f='${Version}' googletest 2>/dev/null): static, Release"
    built_with "$prefix" "$recipe" && { say "windows googletest: present"; return; }
    [ -d /usr/src/googletest ] || fail "googletest: /usr/src/googletest is missing"
    say "windows googletest: building (static) into $prefix"
    cmake_install "$prefix" /usr/src/googletest -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF
    printf '%s\n' "$recipe" >"$prefix/ondalux-recipe.txt"
}

lock_cache  # one set-up at a time (bootstrap.sh)
install_packages
command -v x86_64-w64-mingw32-g++-posix >/dev/null || fail "mingw-w64's -posix compilers are missing"
install_windows_raylib
install_windows_giflib
install_windows_googletest
rm -rf "$work" "$RAYLIB_CACHE/apt"
printf '%s\n' "$windows/raylib;$windows/giflib;$windows/googletest" >"$windows/prefixes.txt"
say "windows prefixes: $(cat "$windows/prefixes.txt")"
