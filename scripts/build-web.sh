#!/usr/bin/env bash
# Builds the two web pages with emscripten into the given folder (build-web when not given):
# ondalux.html, ondalux-fixed.html and index.html, and the browser tests' page.
#   scripts/build-web.sh [DIR [CMAKE_ARGS...]]      (scripts/bootstrap-web.sh sets up first)
# SPDX-License-Identifier: Zlib
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
export NODE_PATH=/usr/share/nodejs  # emscripten's own modules (acorn) live there
dir=${1:-build-web}; shift || true
toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
"$here/build.sh" "$dir" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -Draylib_DIR="$WEB_PREFIX/raylib/lib/cmake/raylib" \
    -DGIF_INCLUDE_DIR="$WEB_PREFIX/giflib/include" -DGIF_LIBRARY="$WEB_PREFIX/giflib/lib/libgif.a" \
    -DZLIB_INCLUDE_DIR="$WEB_PREFIX/zlib/include" -DZLIB_LIBRARY="$WEB_PREFIX/zlib/lib/libz.a" \
    -DONDALUX_NODE_MODULES="$WEB_NODE/node_modules" "$@"
