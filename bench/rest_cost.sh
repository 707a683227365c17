#!/usr/bin/env bash
# The cost of a still picture: each program runs on an Xvfb display of its own, both pinned to
# the same two cores, and is left alone at the default setting and at the heaviest (lambda 10,
# D 150, winkel 90, set by dragging the sliders); the CPU time that the program and the X
# server use over 10 s (the scheduler's, in nanoseconds, summed over their threads in /proc)
# is printed as a share of one core. ONDALUX_REST_CORES names the two cores (0-1 unless set).
#   bench/rest_cost.sh BUILD_DIR [SECONDS]
# SPDX-License-Identifier: Zlib
set -euo pipefail
build=$1
seconds=${2:-10}
pin=(taskset -c "${ONDALUX_REST_CORES:-0-1}")
export LP_NUM_THREADS=2
declare -A folders=([ondalux]=main [ondalux-fixed]=main_fixed)

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { printf "%.0f\n", ns }'; }

# Drags from (x0, y) to (x1, y) inside the window: the slider under (x0, y) follows to its end.
drag() {
    local window=$1 x0=$2 x1=$3 y=$4
    xdotool mousemove --window "$window" "$x0" "$y" mousedown 1
    sleep 0.2
    xdotool mousemove --window "$window" "$x1" "$y"
    sleep 0.2
    xdotool mouseup 1
    sleep 0.2
}

# One row: program, setting; slider rows (y of Lambda and D) and the sliders' middle x.
measure() {
    local program=$1 setting=$2 lambdaY=$3 dY=$4 middle=$5
    local scratch
    scratch=$(mktemp -d)
    exec 3< <(exec "${pin[@]}" Xvfb -displayfd 1 -screen 0 1728x972x24 -nolisten tcp 2>/dev/null)
    local xvfb=$!
    read -r number <&3
    local display=":$number"
    (cd "$scratch" && DISPLAY=$display exec "${pin[@]}" "$build/src/${folders[$program]}/$program" >/dev/null 2>&1) &
    local app=$!
    local window=""
    for _ in $(seq 50); do
        window=$(DISPLAY=$display xdotool search --name "Ondalux in C" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.2
    done
    sleep 1
    if [ "$setting" = heaviest ]; then
        DISPLAY=$display drag "$window" "$middle" 0 "$lambdaY"
        DISPLAY=$display drag "$window" "$middle" 1727 "$dY"
    fi
    DISPLAY=$display xdotool mousemove --window "$window" 5 5
    sleep 2
    local a0 x0 a1 x1
    a0=$(cpu_ns "$app"); x0=$(cpu_ns "$xvfb")
    sleep "$seconds"
    a1=$(cpu_ns "$app"); x1=$(cpu_ns "$xvfb")
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
    awk -v p="$program" -v s="$setting" -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v n="$seconds" \
        'BEGIN { t = 1e9; printf "| %-13s | %-8s | %5.2f %% | %5.2f %% | %5.2f %% |\n", p, s, 100*a/t/n, 100*x/t/n, 100*(a+x)/t/n }'
}

echo "cost at rest, ${seconds} s, program and X server pinned to two cores (share of one core):"
echo "| program       | setting  | program | X server |   both |"
echo "|---|---|---:|---:|---:|"
for setting in default heaviest; do
    measure ondalux "$setting" 844 896 864
    measure ondalux-fixed "$setting" 898 926 869
done
