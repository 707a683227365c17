#!/usr/bin/env bash
# Sets up everything the build needs: the system packages (through apt-get), the Debian
# package's Build-Depends (debian/control), and raylib 5.0 or later. raylib comes from an
# existing installation, the distribution's package, or Debian's source package built into a
# per-user cache. Safe to run again: finished steps are skipped. The set-up scripts hold one
# lock on the cache while they run, so that two of them wait for each other.
#   scripts/bootstrap.sh [--raylib-source DIR]
# With --raylib-source, Debian's source package of raylib (.dsc and its tarballs) is also
# copied into DIR where the distribution has no raylib of its own, for ./package.sh.
#
# Prints one line per step. On success the last line is "raylib prefix: <dir>" (empty when
# raylib is found on the system's default paths); scripts/env.sh reads the same location.
# SPDX-License-Identifier: Zlib
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
. "$here/mirror.sh"
. "$here/build-raylib.sh"  # raylib_options, build_raylib

say() { printf 'bootstrap: %s\n' "$*"; }
fail() { printf 'bootstrap: error: %s\n' "$*" >&2; exit 1; }

packages=(g++ cmake make pkg-config libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev
          libxi-dev libgl-dev libopengl-dev libgl1-mesa-dri libglx-mesa0 xvfb xauth libgtest-dev libxtst-dev
          zlib1g-dev libgif-dev libpng-dev desktop-file-utils dpkg-dev debhelper file ca-certificates
          openbox xdotool xfwm4 xfconf dbus-daemon lintian devscripts appstream autopkgtest piuparts
          libxdamage-dev picom)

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
    apt_updated=1
    apt_get install -y -qq --no-install-recommends "${missing[@]}" \
        >/dev/null || fail "apt-get install failed; install by hand: ${missing[*]}"
}

# The Debian package's Build-Depends, those that the list above lacks, through apt-get build-dep.
install_build_depends() {
    local top unmet
    top=$(cd "$here/.." && pwd)
    unmet=$(cd "$top" && dpkg-checkbuilddeps 2>&1) && return
    unmet=$(sed -n 's/.*Unmet build dependencies: //p' <<<"$unmet")
    say "Build-Depends: installing $unmet"
    [ -n "${apt_updated:-}" ] || apt_get update -qq || fail "apt-get update failed"
    apt_get build-dep -y -qq --no-install-recommends "$top/" >/dev/null ||
        fail "apt-get build-dep failed; install by hand: $unmet"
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

# Whether the distribution has a raylib of its own to build with (libraylib-dev 5.0 or later).
# Where it has none, the cache's raylib and the Debian package's are built from Debian's
# source package of raylib (./package.sh puts it in the source package as a component).
distribution_has_raylib() {
    local major
    major=$(candidate_major libraylib-dev)
    [ "${major:-0}" -ge 5 ] 2>/dev/null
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

# Debian's source package of raylib in the cache, fetched when it is not there; prints its .dsc.
raylib_source_package() {
    local work="$RAYLIB_CACHE/src" dsc
    dsc=$(ls "$work"/raylib_*.dsc 2>/dev/null | tail -n 1)
    if [ -z "$dsc" ]; then
        rm -rf "$work"; mkdir -p "$work"
        fetch_source "$work" >&2 || return 1
        dsc=$(ls "$work"/raylib_*.dsc | tail -n 1)
    fi
    printf '%s\n' "$dsc"
}

build_from_source() {
    local dsc tree platform=RGFW
    rm -rf "$RAYLIB_CACHE/src"
    dsc=$(raylib_source_package) || return 1
    tree="$RAYLIB_CACHE/src/tree"
    say "raylib: unpacking $(basename "$dsc")"
    dpkg-source --no-check -x "$dsc" "$tree" >/dev/null || return 1
    if pkg-config --atleast-version=3.4 glfw3 2>/dev/null; then platform=Desktop; fi
    say "raylib: building ($platform backend, static) into $RAYLIB_PREFIX"
    local extra=()
    [ "$platform" = Desktop ] && extra+=(-DUSE_EXTERNAL_GLFW=ON)
    build_raylib "$tree" "$RAYLIB_CACHE/src/build" "$RAYLIB_PREFIX" -DPLATFORM="$platform" "${extra[@]}" || return 1
    rm -rf "$tree" "$RAYLIB_CACHE/src/build" "$RAYLIB_CACHE/apt"
}

# Copies Debian's source package of raylib into folder $1 (for ./package.sh's component).
copy_raylib_source() {
    local dsc name
    dsc=$(raylib_source_package) || fail "could not download Debian's raylib source package"
    mkdir -p "$1"
    cp "$dsc" "$1/"
    for name in $(awk '/^Files:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $3 }' "$dsc"); do
        cp "$(dirname "$dsc")/$name" "$1/"
    done
    say "raylib source package: $1/$(basename "$dsc")"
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
    if distribution_has_raylib; then
        say "raylib: installing the distribution's libraylib-dev"
        apt_get install -y -qq --no-install-recommends libraylib-dev >/dev/null \
            && have_raylib && return
    fi
    build_from_source && have_raylib && { say "raylib: built and installed"; return; }
    fail "could not find, install or build raylib 5.0 or later. Install raylib 5.0 or later by hand (its CMake package or pkg-config file must be findable) and run this again."
}

# scripts/bootstrap-windows.sh and scripts/bootstrap-web.sh source this file for its functions only.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0
raylib_source_copy=""
case "${1:-}" in
    "") ;;
    --raylib-source) raylib_source_copy=${2:?--raylib-source needs a folder} ;;
    *) echo "usage: scripts/bootstrap.sh [--raylib-source DIR]" >&2; exit 2 ;;
esac
lock_cache
install_packages
install_build_depends
install_raylib
# The Debian package carries Debian's raylib source where the distribution has no raylib.
[ -z "$raylib_source_copy" ] || distribution_has_raylib || copy_raylib_source "$raylib_source_copy"
say "raylib prefix: $RAYLIB_PREFIX"
