#!/usr/bin/env bash
# Runs a Windows program through wine: scripts/wine.sh PROGRAM.exe [ARGS...]
# Each X display gets a wine prefix of its own in the cache, because a running wineserver
# keeps the display of its first client; a display whose X server was started anew since
# (a new socket) stops the prefix's old wineserver first. Without a display, one prefix of
# its own. Prefixes are hard-linked copies of one made once with wineboot. Quiet, and
# without wine's prompts to install Mono and Gecko. Exit status: the program's.
# SPDX-License-Identifier: Zlib
set -euo pipefail
# wine maps its shared user data at the fixed address 0x7ffe0000, and the kernel puts the heap
# of wine's 64-bit loader anywhere in the gigabyte after the loader: about one start in a
# thousand the heap sits there and wine ends at once ("failed to map the shared user data").
# So wine and everything it starts run with the fixed address layout (ADDR_NO_RANDOMIZE),
# where the system lets a process choose it; some containers do not.
personality=$(cat /proc/self/personality 2>/dev/null || true)
if [ -n "$personality" ] && [ $((0x$personality & 0x40000)) = 0 ] && setarch "$(uname -m)" -R true 2>/dev/null; then
    exec setarch "$(uname -m)" -R "${BASH_SOURCE[0]}" "$@"
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
wines="$RAYLIB_CACHE/windows/wine"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$wines"

# The template prefix, made once (several callers may ask at the same time).
template="$wines/template"
if [ ! -f "$template/system.reg" ]; then
    flock "$wines/template.lock" sh -c '[ -f "$1/system.reg" ] || { rm -rf "$1"; WINEPREFIX="$1" wineboot -i && WINEPREFIX="$1" wineserver -w; }' \
        sh "$template" >/dev/null 2>&1
fi

# A prefix the caller names (WINEPREFIX) is made the same way when it is not there yet.
number=${DISPLAY:-none}; number=${number#*:}; number=${number%%.*}
prefix=${WINEPREFIX:-$wines/display-$number}
if [ ! -f "$prefix/system.reg" ]; then
    flock "$wines/template.lock" sh -c '[ -f "$2/system.reg" ] || { rm -rf "$2" && cp -al "$1" "$2.tmp" && for f in "$2.tmp"/*.reg; do cp --remove-destination "$1/$(basename "$f")" "$f"; done && mv "$2.tmp" "$2"; }' \
        sh "$template" "$prefix"
fi
export WINEPREFIX="$prefix"

if [ -n "${DISPLAY:-}" ]; then
    socket=$(stat -c %i "/tmp/.X11-unix/X$number" 2>/dev/null || echo none)
    if [ "$(cat "$prefix/ondalux-display" 2>/dev/null)" != "$socket" ]; then
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
        printf '%s\n' "$socket" >"$prefix/ondalux-display"
    fi
fi
exec wine "$@"
