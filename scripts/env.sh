# Where the project keeps what it builds outside the checkout; sourced by the other scripts.
# ONDALUX_CACHE may point elsewhere; the default follows the XDG cache folder.
# SPDX-License-Identifier: Zlib
RAYLIB_CACHE="${ONDALUX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ondalux}"
RAYLIB_PREFIX="$RAYLIB_CACHE/raylib"
export CMAKE_PREFIX_PATH="$RAYLIB_PREFIX${CMAKE_PREFIX_PATH:+:$CMAKE_PREFIX_PATH}"
# What the web build uses: raylib and giflib built with emscripten, and the npm modules of its
# tests, in a folder named after the lock file's content, so that trees with different locks
# share the cache without installing over each other.
WEB_PREFIX="$RAYLIB_CACHE/web"
_web_lock="$(dirname "${BASH_SOURCE[0]}")/../tests/web/package-lock.json"
WEB_NODE="$WEB_PREFIX/node"
if [ -f "$_web_lock" ]; then WEB_NODE="$WEB_PREFIX/node-$(sha256sum "$_web_lock" | cut -c1-12)"; fi
