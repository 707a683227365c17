#!/usr/bin/env bash
# Builds raylib from its source tree as the programs link it: static, without raylib's own F12
# screenshot, hardened and position-independent. scripts/bootstrap.sh builds the cache's raylib
# with it, debian/rules the package's, from the same options:
#   scripts/build-raylib.sh SOURCE BUILD PREFIX [CMAKE_ARGS...]
# CMAKE_ARGS follow the options (-DPLATFORM=RGFW, say). C flags in CFLAGS (a package build's,
# from dpkg-buildflags) come after the project's own. A tree unpacked from Debian's source
# package has its debian/changelog: its version is written beside the library, for the
# package's Static-Built-Using field.
# SPDX-License-Identifier: Zlib
set -euo pipefail

# Without raylib's own F12 screenshot (the programs take it, safely), and without the one line
# its gamepad probe prints where there is no /dev/input. Set as plain defines: raylib's
# CUSTOMIZE_BUILD would also switch on every feature that raylib 6 keeps off by default (its
# custom frame control among them).
raylib_defines="-DSUPPORT_SCREEN_CAPTURE=0 '-DMG_FPRINTF(...)=(void)0'"
# How raylib is configured. The list is written beside the library (ondalux-recipe.txt): the
# programs' build reads there whether raylib's own screenshot is left out, and
# scripts/bootstrap.sh builds the cache's raylib again when the list changes.
raylib_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_EXAMPLES=OFF -DBUILD_SHARED_LIBS=OFF
                "-DCMAKE_C_FLAGS=$raylib_defines"
                # Hardened as Debian builds its packages (dpkg-buildflags), and position-independent
                # for the programs' PIE.
                "-DCMAKE_C_FLAGS_RELEASE=-O3 -DNDEBUG -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security -fstack-clash-protection -fcf-protection"
                -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

# One step, its output in the log file $1; the log's end is shown when it fails.
raylib_step() {
    local log=$1; shift
    "$@" >"$log" 2>&1 || { tail -n 40 "$log"; echo "raylib: failed, see $log" >&2; return 1; }
}

build_raylib() {
    local source=$1 build=$2 prefix=$3; shift 3
    local options=("${raylib_options[@]}")
    [ -z "${CFLAGS:-}" ] || options+=("-DCMAKE_C_FLAGS=$raylib_defines $CFLAGS")
    mkdir -p "$build"
    # Each step ends the function when it fails, also where the caller tests its status.
    raylib_step "$build/configure.log" cmake -S "$source" -B "$build" "${options[@]}" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@" || return 1
    raylib_step "$build/build.log" cmake --build "$build" -j"$(nproc)" || return 1
    rm -rf "$prefix"
    raylib_step "$build/install.log" cmake --install "$build" || return 1
    printf '%s\n' "${raylib_options[@]}" >"$prefix/ondalux-recipe.txt"
    if [ -f "$source/debian/changelog" ]; then
        dpkg-parsechangelog -l "$source/debian/changelog" -S Version >"$prefix/ondalux-source-version.txt"
    fi
}

[ "${BASH_SOURCE[0]}" = "$0" ] || return 0  # scripts/bootstrap.sh sources it for the above
[ $# -ge 3 ] || { echo "usage: scripts/build-raylib.sh SOURCE BUILD PREFIX [CMAKE_ARGS...]" >&2; exit 2; }
build_raylib "$@"
