#!/usr/bin/env bash
# Sets up what the web pages and their browser tests need: emscripten and chromium through
# apt-get, raylib, giflib and zlib built for the web from Debian's source packages into the cache,
# and the browser tests' npm modules at the versions tests/web/package-lock.json pins. With
# --pages-only, only what building the pages needs (no chromium, nothing from npm).
# Safe to run again: finished steps are skipped.
# SPDX-License-Identifier: Zlib
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/bootstrap.sh"  # say, fail, as_root, install_packages, fetch_source
export NODE_PATH=/usr/share/nodejs  # emscripten's own modules (acorn) live there

pages_only=false
[ "${1:-}" = --pages-only ] && pages_only=true

packages=(emscripten cmake make dpkg-dev ca-certificates gettext)
if ! $pages_only; then
    packages+=(chromium)
    # Debian's npm; a Node.js from elsewhere brings its own npm, which Debian's conflicts with.
    command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

# raylib for the browser: emscripten's GLFW, WebGL 2, and (as natively) without raylib's own
# F12 screenshot, which the programs take. emscripten 3.1.6's GLFW lacks two calls raylib
# makes; the stand-ins header, copied beside the build, supplies them as no-ops.
standins="$WEB_PREFIX/glfw_standins.h"
web_raylib_options=(-DPLATFORM=Web "-DOPENGL_VERSION=ES 3.0" -DCMAKE_BUILD_TYPE=Release
                    -DBUILD_EXAMPLES=OFF -DBUILD_SHARED_LIBS=OFF
                    "-DCMAKE_C_FLAGS=-include $standins -DSUPPORT_SCREEN_CAPTURE=0")
web_raylib_recipe="$WEB_PREFIX/raylib/ondalux-recipe.txt"
# The C libraries built with emcc from the sources of the machine's own Debian release, as
# the native build links them: giflib for the GIF recording, zlib for the PNG screenshots.
giflib_sources=(dgif_lib.c egif_lib.c gifalloc.c gif_err.c gif_font.c gif_hash.c
                openbsd-reallocarray.c quantize.c)
giflib_headers=(gif_lib.h)
zlib_sources=(adler32.c compress.c crc32.c deflate.c infback.c inffast.c inflate.c inftrees.c
              trees.c uncompr.c zutil.c)  # no gz* file functions: nothing here reads .gz files
zlib_headers=(zlib.h zconf.h)

# Unpacks Debian's source package $1 into $2 with Debian's patches applied, fetched through
# bootstrap.sh's apt set-up from the suites that follow (its own choice when none are given).
unpack_source() {
    local package=$1 tree=$2 work="$WEB_PREFIX/src-$1"
    rm -rf "$work" "$tree"; mkdir -p "$work"
    fetch_source "$work" "$package" "${@:3}" || fail "could not download Debian's $package source package"
    say "$package: unpacking $(basename "$(ls "$work/${package}_"*.dsc)")"
    dpkg-source --no-check -x "$work/${package}_"*.dsc "$tree" >"$work.log" 2>&1 \
        || fail "$package: could not unpack, see $work.log"
    rm -rf "$work" "$work.log" "$RAYLIB_CACHE/apt" "$(dirname "$tree")/${package}_"*.orig.tar.*
}

install_web_raylib() {
    local wanted
    wanted=$(printf '%s\n' "${web_raylib_options[@]}"; cat "$here/web/glfw_standins.h")
    if [ -f "$WEB_PREFIX/raylib/lib/libraylib.a" ] && [ "$(cat "$web_raylib_recipe" 2>/dev/null)" = "$wanted" ]; then
        say "raylib for the web: built"
        return
    fi
    local tree="$WEB_PREFIX/raylib-src" build="$WEB_PREFIX/raylib-build"
    unpack_source raylib "$tree"
    say "raylib for the web: building into $WEB_PREFIX/raylib"
    cp "$here/web/glfw_standins.h" "$standins"
    rm -rf "$build"
    emcmake cmake -S "$tree" -B "$build" "${web_raylib_options[@]}" \
        -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX/raylib" >"$WEB_PREFIX/raylib-configure.log" 2>&1 \
        || fail "raylib for the web: configure failed, see $WEB_PREFIX/raylib-configure.log"
    cmake --build "$build" -j"$(nproc)" >"$WEB_PREFIX/raylib-build.log" 2>&1 \
        || fail "raylib for the web: build failed, see $WEB_PREFIX/raylib-build.log"
    rm -rf "$WEB_PREFIX/raylib"
    cmake --install "$build" >/dev/null
    printf '%s\n' "$wanted" >"$web_raylib_recipe"
    rm -rf "$tree" "$build"
}

# Builds Debian's source package $1 into the static library $2 under $WEB_PREFIX/$1.
install_web_library() {
    local package=$1 library=$2 prefix="$WEB_PREFIX/$1"
    if [ -f "$prefix/lib/$library" ]; then
        say "$package for the web: built"
        return
    fi
    local -n sources="${package}_sources" headers="${package}_headers"
    local tree="$WEB_PREFIX/$package-src" src f objects=()
    unpack_source "$package" "$tree" "$(. /etc/os-release && echo "$VERSION_CODENAME")"
    src=$tree
    [ -d "$tree/lib" ] && src="$tree/lib"  # giflib 6 keeps its library in lib/
    say "$package for the web: building into $prefix"
    rm -rf "$prefix"; mkdir -p "$prefix/lib" "$prefix/include"
    for f in "${sources[@]}"; do
        emcc -O2 -c "$src/$f" -o "$tree/${f%.c}.o" 2>>"$WEB_PREFIX/$package-build.log" \
            || fail "$package for the web: $f did not compile, see $WEB_PREFIX/$package-build.log"
        objects+=("$tree/${f%.c}.o")
    done
    emar rcs "$prefix/lib/$library" "${objects[@]}"
    for f in "${headers[@]}"; do cp "$src/$f" "$prefix/include/"; done
    rm -rf "$tree"
}

# What the browser tests take from npm (playwright-core drives Debian's chromium, pngjs reads
# PNG files, axe-core checks the pages' accessibility) is kept in the cache in a folder of the
# lock file's own (env.sh), made under another name and moved there once complete, so that a
# test running meanwhile never sees half of it.
install_node_modules() {
    local node="$WEB_NODE" lock="$here/../tests/web/package-lock.json" work
    if [ -f "$node/package-lock.json" ] && [ -d "$node/node_modules" ]; then
        say "npm modules for the tests: installed"
        return
    fi
    say "npm modules for the tests: installing"
    work=$(mktemp -d "$node.XXXXXX")
    cp "$here/../tests/web/package.json" "$lock" "$work/"
    (cd "$work" && npm ci --no-audit --no-fund --loglevel=error >"$WEB_PREFIX/npm.log" 2>&1) \
        || { rm -rf "$work"; fail "npm ci failed, see $WEB_PREFIX/npm.log"; }
    rm -rf "$node"
    mv -T "$work" "$node" 2>/dev/null || rm -rf "$work"  # another run may have put it there first
}

lock_cache  # one set-up at a time (bootstrap.sh)
mkdir -p "$WEB_PREFIX"
install_packages
install_web_raylib
install_web_library giflib libgif.a
install_web_library zlib libz.a
$pages_only || install_node_modules
say "web prefix: $WEB_PREFIX"
