#!/usr/bin/env bash
# Makes the README's screenshots: runs both real programs on a private Xvfb display and
# saves each window as docs/<program>.png. Needs a finished build in build/.
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mkdir -p docs
exec 3< <(Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp -noreset 2>/dev/null)
xvfb=$!
read -r number <&3
trap 'kill $xvfb 2>/dev/null' EXIT
export DISPLAY=":$number"
scratch=$(mktemp -d)
for program in ondalux ondalux-fixed; do
    binary=$(find "$PWD/build/src" -maxdepth 2 -type f -name "$program" | head -n 1)
    (cd "$scratch" && exec "$binary" >/dev/null 2>&1) &
    pid=$!
    sleep 1.5
    build/tests/xshot "Ondalux in C - Raylib / Raygui" "docs/$program.png"
    kill "$pid"; wait "$pid" 2>/dev/null || true
    echo "screenshots: docs/$program.png"
done
rm -rf "$scratch"
