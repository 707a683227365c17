#!/usr/bin/env bash
# Configures and builds the project in the given folder: scripts/build.sh DIR [CMAKE_ARGS...]
# SPDX-License-Identifier: Zlib
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
dir=$1; shift
mkdir -p "$dir"
cmake -S "$here/.." -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >"$dir/configure.log" 2>&1 \
    || { cat "$dir/configure.log"; exit 1; }
cmake --build "$dir" -j"$(nproc)" >"$dir/build.log" 2>&1 || { tail -n 60 "$dir/build.log"; exit 1; }
if grep -n 'warning:' "$dir/build.log"; then echo "build: warnings in $dir (see above)"; exit 1; fi
echo "build: $dir is up to date"
