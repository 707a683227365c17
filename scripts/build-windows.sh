#!/usr/bin/env bash
# Sets up the Windows cross-build when needed and builds the programs (and, unless told
# otherwise, the unit tests) for Windows: scripts/build-windows.sh DIR [CMAKE_ARGS...]
# SPDX-License-Identifier: Zlib
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
dir=$1; shift
"$here/bootstrap-windows.sh"
prefixes=$(cat "$RAYLIB_CACHE/windows/prefixes.txt")
"$here/build.sh" "$dir" -DCMAKE_TOOLCHAIN_FILE="$here/../cmake/windows-toolchain.cmake" \
    "-DONDALUX_WINDOWS_PREFIXES=$prefixes" -DONDALUX_BENCH=OFF "$@"
