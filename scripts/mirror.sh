# The machine's own Debian mirror, as its apt sources name it; sourced by bootstrap.sh and
# clean-room.sh. read_mirror prints "<mirror URI> <keyring>" (both source formats).
# SPDX-License-Identifier: Zlib
read_mirror() {
    local f uri="" key=""
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        # deb822: one stanza per paragraph; take the first whose suites are not -security.
        read -r uri key < <(awk 'BEGIN{RS=""; FS="\n"}
            { u=""; s=""; k=""
              for (i=1;i<=NF;i++) {
                if ($i ~ /^URIs:/)      { sub(/^URIs:[ \t]*/,"",$i); split($i,a," "); u=a[1] }
                if ($i ~ /^Suites:/)    { s=$i }
                if ($i ~ /^Signed-By:/) { sub(/^Signed-By:[ \t]*/,"",$i); k=$i }
              }
              if (u ~ /debian\/?$/ && s !~ /-security/) { print u, k; exit } }' "$f") || true
        [ -n "$uri" ] && break
    done
    if [ -z "$uri" ]; then
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$f" ] || continue
            read -r uri key < <(awk '$1=="deb" || $1=="deb-src" {
                k=""; u=""
                for (i=2;i<=NF;i++) {
                  if ($i ~ /^\[/ || opt) { opt = ($i !~ /\]$/); if ($i ~ /signed-by=/) { k=$i; sub(/.*signed-by=/,"",k); sub(/\].*/,"",k) }; continue }
                  u=$i; s=$(i+1); break
                }
                if (u ~ /debian\/?$/ && s !~ /-security/) { print u, k; exit } }' "$f") || true
            [ -n "$uri" ] && break
        done
    fi
    [ -n "$uri" ] || return 1
    [ -n "$key" ] || key=/usr/share/keyrings/debian-archive-keyring.gpg
    printf '%s %s\n' "$uri" "$key"
}
