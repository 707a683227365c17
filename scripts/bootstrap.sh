#!/usr/bin/env bash
# Sets up everything the build needs: the system packages (through apt-get) and raylib 5.0 or
# later. raylib comes from an existing installation, the distribution's package, or Debian's
# source package built into a per-user cache. Safe to run again: finished steps are skipped.
# The set-up scripts hold one lock on the cache while they run, so that two of them wait for
# each other.
#
# Prints one line per step. On success the last line is "raylib prefix: <dir>" (empty when
# raylib is found on the system's default paths); scripts/env.sh reads the same location.
# SPDX-License-Identifier: Zlib
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
. "$here/mirror.sh"

say() { printf 'bootstrap: %s\n' "$*"; }
fail() { printf 'bootstrap: error: %s\n' "$*" >&2; exit 1; }

packages=(g++ cmake make pkg-config libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev
          libxi-dev libgl-dev libopengl-dev libgl1-mesa-dri libglx-mesa0 xvfb xauth libgtest-dev libxtst-dev
          zlib1g-dev libgif-dev libpng-dev desktop-file-utils dpkg-dev file ca-certificates openbox xdotool
          lintian devscripts appstream)

# How raylib is configured when it is built from source. The list is written beside the
# built library; a cache built from another list is built again.
raylib_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_EXAMPLES=OFF -DBUILD_SHARED_LIBS=OFF
                # Without raylib's own F12 screenshot (the programs take it, safely), and without
                # the one line its gamepad probe prints where there is no /dev/input. Set as
                # plain defines: raylib's CUSTOMIZE_BUILD would also switch on every feature
                # that raylib 6 keeps off by default (its custom frame control among them).
                "-DCMAKE_C_FLAGS=-DSUPPORT_SCREEN_CAPTURE=0 '-DMG_FPRINTF(...)=(void)0'"
                # Hardened as Debian builds its packages (dpkg-buildflags), and position-independent
                # for the programs' PIE.
                "-DCMAKE_C_FLAGS_RELEASE=-O3 -DNDEBUG -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security -fstack-clash-protection -fcf-protection"
                -DCMAKE_POSITION_INDEPENDENT_CODE=ON)
raylib_recipe="$RAYLIB_PREFIX/ondalux-recipe.txt"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"
    elif command -v sudo >/dev/null 2>&1; then sudo "$@"
    else fail "need root rights for: $* (sudo is not installed)"; fi
}

# apt-get that waits up to ten minutes for another apt or dpkg to finish instead of failing.
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"
}

# --- 0. one set-up at a time ---------------------------------------------------------------
# Takes the cache's lock for as long as this shell runs (every set-up script calls it once):
# another set-up, of this clone or another, waits here until the first one ends. The lock is
# a file descriptor, so that it goes with the process however it ends.
lock_cache() {
    mkdir -p "$RAYLIB_CACHE"
    exec {cache_lock}>>"$RAYLIB_CACHE/lock"
    if ! flock -n "$cache_lock"; then
        say "waiting for another set-up that is filling $RAYLIB_CACHE"
        flock "$cache_lock"
    fi
}

# --- 1. system packages -------------------------------------------------------------------
install_packages() {
    if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
        fail "no apt-get on this system. Install these (or your system's equivalents) by hand and run again: ${packages[*]}"
    fi
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        say "system packages: all present"
        return
    fi
    say "system packages: installing ${missing[*]}"
    apt_get update -qq || fail "apt-get update failed; install by hand: ${missing[*]}"
    apt_get install -y -qq --no-install-recommends "${missing[@]}" \
        >/dev/null || fail "apt-get install failed; install by hand: ${missing[*]}"
}

# --- 2. raylib ----------------------------------------------------------------------------
have_raylib() {
    PKG_CONFIG_PATH="$RAYLIB_PREFIX/lib/pkgconfig:$RAYLIB_PREFIX/lib64/pkgconfig:${PKG_CONFIG_PATH:-}" \
        pkg-config --atleast-version=5.0 raylib 2>/dev/null && return 0
    local f
    for f in /usr/lib/cmake/raylib /usr/lib/*/cmake/raylib /usr/local/lib/cmake/raylib \
             /usr/local/lib/*/cmake/raylib /usr/share/raylib/cmake; do
        [ -f "$f/raylib-config-version.cmake" ] || continue
        grep -qE 'PACKAGE_VERSION "([5-9]|[1-9][0-9])\.' "$f/raylib-config-version.cmake" && return 0
    done
    return 1
}

# Whole-number major version of an apt candidate, or 0.
candidate_major() {
    apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: \([0-9]*:\)\{0,1\}\([0-9]*\).*/\2/p' | head -n 1
}

# Downloads Debian's source package $2 (raylib when not given) into $1 through an apt
# configuration of our own, from the first of the suites $3... (unstable, testing) that has it.
fetch_source() {
    local dest=$1 package=${2:-raylib} mirror key apt suite suites=("${@:3}")
    [ ${#suites[@]} -gt 0 ] || suites=(unstable testing)
    read -r mirror key < <(read_mirror) || return 1
    [ -n "$mirror" ] || return 1
    apt="$RAYLIB_CACHE/apt"
    for suite in "${suites[@]}"; do
        rm -rf "$apt"
        mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/parts" "$apt/prefs"
        printf 'deb-src [signed-by=%s] %s %s main\n' "$key" "$mirror" "$suite" >"$apt/sources.list"
        local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/parts"
                    -o "Dir::Etc::PreferencesParts=$apt/prefs" -o "Dir::State::Lists=$apt/lists"
                    -o "Dir::Cache=$apt/cache")
        say "$package: looking for Debian's source package in $suite"
        apt-get "${opts[@]}" -qq update >/dev/null 2>&1 || continue
        (cd "$dest" && apt-get "${opts[@]}" -qq source --download-only "$package" >/dev/null 2>&1) || continue
        ls "$dest/${package}"_*.orig.tar.* >/dev/null 2>&1 && return 0
    done
    return 1
}

build_from_source() {
    local work="$RAYLIB_CACHE/src" tarball srcdir platform=RGFW
    rm -rf "$work"; mkdir -p "$work"
    fetch_source "$work" || return 1
    tarball=$(ls "$work"/raylib_*.orig.tar.* | head -n 1)
    say "raylib: unpacking $(basename "$tarball")"
    mkdir -p "$work/tree"
    tar -xf "$tarball" -C "$work/tree" --strip-components=1
    if pkg-config --atleast-version=3.4 glfw3 2>/dev/null; then platform=Desktop; fi
    say "raylib: building ($platform backend, static) into $RAYLIB_PREFIX"
    local extra=()
    [ "$platform" = Desktop ] && extra+=(-DUSE_EXTERNAL_GLFW=ON)
    cmake -S "$work/tree" -B "$work/build" -DPLATFORM="$platform" "${raylib_options[@]}" \
        -DCMAKE_INSTALL_PREFIX="$RAYLIB_PREFIX" "${extra[@]}" >"$work/configure.log" 2>&1 || { say "raylib: configure failed, see $work/configure.log"; return 1; }
    cmake --build "$work/build" -j"$(nproc)" >"$work/build.log" 2>&1 \
        || { say "raylib: build failed, see $work/build.log"; return 1; }
    rm -rf "$RAYLIB_PREFIX"
    cmake --install "$work/build" >"$work/install.log" 2>&1 || return 1
    printf '%s\n' "${raylib_options[@]}" >"$raylib_recipe"
    # The Debian source version built, for the package's Static-Built-Using field.
    sed -n 's/^Version: *//p' "$work"/raylib_*.dsc | head -n 1 >"$RAYLIB_PREFIX/ondalux-source-version.txt"
    rm -rf "$work/tree" "$work/build" "$RAYLIB_CACHE/apt"
}

install_raylib() {
    # A raylib this script built from another list of options (or before it kept one) is built again.
    if [ -d "$RAYLIB_PREFIX" ] && [ "$(cat "$raylib_recipe" 2>/dev/null)" != "$(printf '%s\n' "${raylib_options[@]}")" ]; then
        say "raylib: the cached build's options changed; building it again"
        rm -rf "$RAYLIB_PREFIX"
    fi
    if have_raylib; then
        say "raylib: found an installed raylib 5.0 or later"
        return
    fi
    local major
    major=$(candidate_major libraylib-dev)
    if [ "${major:-0}" -ge 5 ] 2>/dev/null; then
        say "raylib: installing the distribution's libraylib-dev"
        apt_get install -y -qq --no-install-recommends libraylib-dev >/dev/null \
            && have_raylib && return
    fi
    build_from_source && have_raylib && { say "raylib: built and installed"; return; }
    fail "could not find, install or build raylib 5.0 or later. Install raylib 5.0 or later by hand (its CMake package or pkg-config file must be findable) and run this again."
}

# scripts/bootstrap-windows.sh and scripts/bootstrap-web.sh source this file for its functions only.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0
lock_cache
install_packages
install_raylib
say "raylib prefix: $RAYLIB_PREFIX"
