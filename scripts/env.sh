# Where the project keeps what it builds outside the checkout; sourced by the other scripts.
# ONDALUX_CACHE may point elsewhere; the default follows the XDG cache folder.
# SPDX-License-Identifier: Zlib
RAYLIB_CACHE="${ONDALUX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ondalux}"
RAYLIB_PREFIX="$RAYLIB_CACHE/raylib"
export CMAKE_PREFIX_PATH="$RAYLIB_PREFIX${CMAKE_PREFIX_PATH:+:$CMAKE_PREFIX_PATH}"
# What the web build uses: raylib and giflib built with emscripten, and playwright-core.
WEB_PREFIX="$RAYLIB_CACHE/web"
