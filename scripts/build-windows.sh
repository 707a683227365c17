#!/usr/bin/env bash
# Sets up the Windows cross-build when needed and builds the programs (and, unless told
# otherwise, the unit tests) for Windows: scripts/build-windows.sh DIR [CMAKE_ARGS...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
dir=$1; shift
prefixes=$("$here/bootstrap-windows.sh" | tee /dev/stderr | sed -n 's/^bootstrap: windows prefixes: //p')
[ -n "$prefixes" ] || { echo "build: the Windows set-up failed" >&2; exit 1; }
"$here/build.sh" "$dir" -DCMAKE_TOOLCHAIN_FILE="$here/../cmake/windows-toolchain.cmake" \
    "-DONDALUX_WINDOWS_PREFIXES=$prefixes" -DONDALUX_BENCH=OFF "$@"
