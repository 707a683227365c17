#!/bin/sh
# Writes a Windows icon file from PNG images: scripts/make-ico.sh OUT.ico A.png B.png ...
# Each image goes in as it is (Windows reads PNG-compressed icon images); its size comes
# from the PNG's header. Plain sh and od, so that the build needs nothing more.
# SPDX-License-Identifier: Zlib
set -eu
out=$1; shift

# Little-endian bytes of $1 in $2 bytes, as printf escapes.
le() {
    n=$1 i=0 s=''
    while [ "$i" -lt "$2" ]; do s="$s\\$(printf '%03o' $((n % 256)))"; n=$((n / 256)); i=$((i + 1)); done
    printf '%s' "$s"
}
# Big-endian 32-bit number at byte offset $2 of file $1.
be32() { od -An -tu1 -j "$2" -N4 "$1" | awk '{print (($1*256+$2)*256+$3)*256+$4}'; }

{
    printf "$(le 0 2)$(le 1 2)$(le $# 2)"
    offset=$((6 + 16 * $#))
    for png in "$@"; do
        w=$(be32 "$png" 16) h=$(be32 "$png" 20) bytes=$(wc -c <"$png")
        printf "$(le $((w % 256)) 1)$(le $((h % 256)) 1)$(le 0 1)$(le 0 1)$(le 1 2)$(le 32 2)$(le "$bytes" 4)$(le "$offset" 4)"
        offset=$((offset + bytes))
    done
    cat "$@"
} >"$out.tmp"
mv "$out.tmp" "$out"
