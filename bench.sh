#!/usr/bin/env bash
# Sets up what is missing, builds, and on a private Xvfb display runs the frame benchmark
# of both programs (one table), the frames of a GIF recording (a second table, and again at
# scale 2), the programs in real windows swept at 1728 x 972, scale 2 and 3840 x 2160 and
# resized every frame (a third, bench/window_speed.cpp, each on a display of its own), the
# cost of a still picture (a fourth: bench/rest_cost.sh, each program on a display of its
# own, both pinned to two cores, and the web pages' in headless chromium), and then the soak
# run of ondalux.
#   ./bench.sh [--frames N] [--soak-seconds S] [--cores N]
# --cores pins the programs (and Mesa's software renderer threads) to the first N cores,
# to measure on a large machine what a small one would see.
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
frames=100
soak=120
cores=""
while [ $# -gt 0 ]; do
    case "$1" in
        --frames) frames=$2; shift 2 ;;
        --soak-seconds) soak=$2; shift 2 ;;
        --cores) cores=$2; shift 2 ;;
        *) echo "usage: ./bench.sh [--frames N] [--soak-seconds S] [--cores N]" >&2; exit 2 ;;
    esac
done

scripts/bootstrap.sh
scripts/build.sh build

pin=()
if [ -n "$cores" ]; then
    pin=(taskset -c "0-$((cores - 1))")
    export LP_NUM_THREADS=$cores
    echo "bench: pinned to cores 0-$((cores - 1)) of $(nproc)"
fi

# A screen large enough for the 3840 x 2160 settings; -noreset keeps it up between the
# programs (an X server that resets when its last client leaves refuses connections meanwhile).
exec 3< <(exec "${pin[@]}" Xvfb -displayfd 1 -screen 0 3840x2160x24 -nolisten tcp -noreset 2>/dev/null)
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r number <&3
export DISPLAY=":$number"

scratch=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$scratch"' EXIT
top=$PWD
cd "$scratch"
echo
"${pin[@]}" "$top/build/bench/ondalux-bench" --program ondalux --frames "$frames" 2>/dev/null
"${pin[@]}" "$top/build/bench/ondalux-bench" --program ondalux-fixed --frames "$frames" --no-header 2>/dev/null
echo
"${pin[@]}" "$top/build/bench/ondalux-bench" --program ondalux --record-frames 300 2>/dev/null
"${pin[@]}" "$top/build/bench/ondalux-bench" --program ondalux-fixed --record-frames 300 --no-header 2>/dev/null
echo
echo "The same at desktop scale 2 (ONDALUX_SCALE=2): a 3456 x 1944 window, the 1728 x 972 picture magnified"
echo
ONDALUX_SCALE=2 "${pin[@]}" "$top/build/bench/ondalux-bench" --program ondalux --record-frames 300 2>/dev/null
ONDALUX_SCALE=2 "${pin[@]}" "$top/build/bench/ondalux-bench" --program ondalux-fixed --record-frames 300 --no-header \
    2>/dev/null
echo
echo "Real windows, each on an Xvfb display of its own: Lambda 10 and D 150 set by the keys (or the default),"
echo "Winkel swept 80 to 100 and back with the mouse, frames counted from outside through XDamage, CPU per frame"
echo "of the program and the X server (and picom), and as copies of the window's bytes timed in the same run"
echo
speed=("${pin[@]}" "$top/build/bench/ondalux-window-speed")
if [ -x "${speed[-1]}" ]; then
    "${speed[@]}" "$top/build/src/main/ondalux" --storm
    "${speed[@]}" "$top/build/src/main/ondalux" --scale 2 --no-header
    "${speed[@]}" "$top/build/src/main/ondalux" --size 3840x2160 --no-header
    "${speed[@]}" "$top/build/src/main/ondalux" --scale 2 --default --compositor --no-header
    "${speed[@]}" "$top/build/src/main_fixed/ondalux-fixed" --no-header
    "${speed[@]}" "$top/build/src/main_fixed/ondalux-fixed" --scale 2 --no-header
else
    echo "(not built: the XDamage development files are missing; scripts/bootstrap.sh installs them)"
fi
"$top/bench/rest_cost.sh" "$top/build"
# The web pages at rest in headless chromium, beside about:blank, pinned as above.
"$top/scripts/bootstrap-web.sh" >/dev/null && "$top/scripts/build-web.sh" "$top/build-web" >/dev/null
echo
(. "$top/scripts/env.sh" && ONDALUX_WEB="$top/build-web" NODE_PATH="$WEB_NODE/node_modules" \
    taskset -c 0-1 node "$top/tests/web/rest_cost.js")
echo
"${pin[@]}" "$top/build/bench/ondalux-soak" "$top/build/src/main/ondalux" "$soak"
