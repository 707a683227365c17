#!/usr/bin/env bash
# Runs a command where the project has never been: in a fresh minimal Debian 12 (bookworm) chroot
# with the committed HEAD (or $CLEAN_ROOM_COMMIT) cloned into /root/project, as root there.
#   scripts/clean-room.sh COMMAND...      for example: scripts/clean-room.sh ./package.sh
# The minimal system is made once with debootstrap from the machine's own Debian mirror and kept
# as a tarball in $CLEAN_ROOM_CACHE (default: the project's cache, clean-room/); every run unpacks
# a new copy and removes it afterwards, so nothing the command installs is kept. Only the
# downloaded .deb archives are kept, in the cache's archives/ folder, for the next run.
# Without root rights or debootstrap it says so in one line and runs COMMAND here instead.
# Ends with one result line; the exit status is COMMAND's.
# SPDX-License-Identifier: Zlib
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
. "$here/mirror.sh"
project=$(cd "$here/.." && pwd)

[ $# -gt 0 ] || { echo "usage: scripts/clean-room.sh COMMAND..." >&2; exit 2; }
cache=${CLEAN_ROOM_CACHE:-$RAYLIB_CACHE/clean-room}
base="$cache/bookworm-minbase-$(dpkg --print-architecture 2>/dev/null || uname -m).tar"
archives="$cache/archives"
room=""

say() { printf 'clean-room: %s\n' "$*"; }

# The one line with what ran where, how it ended, how long it took and on how many cores.
result() {
    say "'$1' on $2 exited $3 after $4 s on $(nproc) cores"
}

# Runs the command in this checkout, as it is, when no clean room can be made.
run_here() {
    say "$1; running '${*:2}' on this machine instead"
    local start=$SECONDS rc=0
    (cd "$project" && "${@:2}") || rc=$?
    result "${*:2}" "this machine" "$rc" "$((SECONDS - start))"
    exit "$rc"
}

# Why no clean room can be made here, or nothing when one can (installing debootstrap if needed).
obstacle() {
    [ "$(id -u)" -eq 0 ] || { echo "not root"; return; }
    git -C "$project" rev-parse -q --verify "${CLEAN_ROOM_COMMIT:-HEAD}^{commit}" >/dev/null 2>&1 \
        || { echo "no commit ${CLEAN_ROOM_COMMIT:-HEAD} in a git checkout here"; return; }
    [ -s "$base" ] && return
    command -v debootstrap >/dev/null 2>&1 && return
    if command -v apt-get >/dev/null 2>&1; then
        say "installing debootstrap" >&2
        local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -qq)
        "${apt[@]}" install -y --no-install-recommends debootstrap >/dev/null 2>&1 ||
            { "${apt[@]}" update >/dev/null 2>&1 &&
              "${apt[@]}" install -y --no-install-recommends debootstrap >/dev/null 2>&1; } || true
    fi
    command -v debootstrap >/dev/null 2>&1 || echo "no debootstrap (and apt-get could not install it)"
}

# Mount points inside a tree, deepest first.
mounts_under() {
    awk -v top="$1/" 'index($2, top) == 1 { print $2 }' /proc/self/mounts | sort -r
}

# Ends what still runs in the room, takes every mount out of it, and removes it, but never a
# tree that still has something mounted inside.
leave_room() {
    local tree=$1 pid m
    [ -n "$tree" ] && [ -d "$tree" ] || return 0
    for pid in /proc/[0-9]*; do
        case "$(readlink "$pid/root" 2>/dev/null)/" in
            "$tree"/*) kill -KILL "${pid#/proc/}" 2>/dev/null || true ;;
        esac
    done
    for m in $(mounts_under "$tree"); do umount "$m" 2>/dev/null || sleep 1; done
    for m in $(mounts_under "$tree"); do umount "$m" 2>/dev/null || true; done
    if [ -n "$(mounts_under "$tree")" ]; then
        say "$tree still has mounts ($(mounts_under "$tree" | tr '\n' ' ')); not removed"
        return 1
    fi
    rm -rf "$tree" || say "could not remove all of $tree"
}
trap 'leave_room "$room" || true' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Makes the minimal system's tarball once: debootstrap from the machine's own mirror, with git
# (the project arrives as a clone) and the machine's own apt date checks.
make_base() {
    local mirror key
    read -r mirror key < <(read_mirror) || { say "no Debian mirror in this machine's apt sources"; return 1; }
    say "making a minimal Debian 12 from $mirror (once; a few minutes)"
    room=$(mktemp -d "$cache/base.XXXXXX")
    local keyring=()
    [ -f "$key" ] && keyring=(--keyring="$key")
    if ! debootstrap --variant=minbase --include=git "${keyring[@]}" --cache-dir="$archives" \
            bookworm "$room" "$mirror" >"$cache/debootstrap.log" 2>&1; then
        say "debootstrap failed, see $cache/debootstrap.log"; return 1
    fi
    apt-config dump | grep -E '^Acquire::Check-(Valid-Until|Date) ' >"$room/etc/apt/apt.conf.d/80machine-date-checks" || true
    echo 'APT::Keep-Downloaded-Packages "true";' >"$room/etc/apt/apt.conf.d/80keep-archives"
    rm -f "$room"/var/cache/apt/archives/*.deb
    tar -C "$room" -cf "$base.part" . && mv "$base.part" "$base"
    leave_room "$room"; room=""
}

# Binds a host folder into the room, private so that nothing mounted below it reaches the host.
bind() {
    mkdir -p "$room$2"
    mount --bind "$1" "$room$2"
    mount --make-private "$room$2"
}

# Links the .deb archives of folder $1 into folder $2 (one file system: no copies). Each room
# gets its own apt archive folder, so that rooms running at once never wait for each other's
# apt lock.
link_archives() {
    find "$1" -maxdepth 1 -name '*.deb' -exec ln -f -t "$2" {} + 2>/dev/null || true
}

# Unpacks a new room and gives it what a booted system has: /proc, /dev with its own /dev/shm,
# /dev/pts, a name server, a sticky /tmp with the X sockets' folder, and the kept .deb archives.
open_room() {
    room=$(mktemp -d "$cache/room.XXXXXX")
    tar -C "$room" -xf "$base"
    cp -L /etc/resolv.conf "$room/etc/resolv.conf" 2>/dev/null || true
    [ -s "$room/etc/hosts" ] || printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost\n' >"$room/etc/hosts"
    mkdir -p "$room/tmp/.X11-unix" && chmod 1777 "$room/tmp" "$room/tmp/.X11-unix"
    bind /proc /proc
    bind /dev /dev
    bind /dev/pts /dev/pts
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$room/dev/shm"
    link_archives "$archives" "$room/var/cache/apt/archives"
    carry_trust
}

# The certificate authorities this machine added to its own (a network whose HTTPS passes a
# proxy of its own needs them), with the bundle made from them: a new machine on this network
# is given the same, and npm reaches its registry only with them. ca-certificates, once the
# set-up installs it, builds its bundle again from the same folder.
carry_trust() {
    if [ -d /usr/local/share/ca-certificates ]; then
        mkdir -p "$room/usr/local/share/ca-certificates"
        cp -R /usr/local/share/ca-certificates/. "$room/usr/local/share/ca-certificates/"
    fi
    if [ -s /etc/ssl/certs/ca-certificates.crt ]; then
        mkdir -p "$room/etc/ssl/certs"
        cp -L /etc/ssl/certs/ca-certificates.crt "$room/etc/ssl/certs/ca-certificates.crt"
    fi
}

# The whole run in one function, read by bash before it starts: editing or checking out this
# file while a long command runs cannot change what the running script does next.
main() {
    why=$(obstacle)
    [ -z "$why" ] || run_here "cannot make a clean room ($why)" "$@"
    mkdir -p "$cache" "$archives"
    commit=$(git -C "$project" rev-parse "${CLEAN_ROOM_COMMIT:-HEAD}^{commit}")
    exec 9>"$cache/lock"
    flock 9
    [ -s "$base" ] || make_base || { exec 9>&-; run_here "cannot make a clean room (no minimal system)" "$@"; }
    exec 9>&-
    open_room
    git clone -q --no-checkout "$project" "$room/root/project"
    git -C "$room/root/project" cat-file -e "$commit" 2>/dev/null || git -C "$room/root/project" fetch -q "$project" "$commit"
    git -C "$room/root/project" -c advice.detachedHead=false checkout -q "$commit"

    say "'$*' on ${commit:0:12} in a fresh Debian 12 ($room)"
    start=$SECONDS rc=0
    # In the background, so that a signal to this script ends the room at once (see leave_room).
    # Node.js reads its extra authorities only from this variable; it is kept when it names a
    # file that the room has too.
    local trust=()
    [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -s "$room$NODE_EXTRA_CA_CERTS" ] && trust=(NODE_EXTRA_CA_CERTS="$NODE_EXTRA_CA_CERTS")
    chroot "$room" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM=dumb \
        "${trust[@]}" LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c 'cd /root/project && exec "$@"' clean-room "$@" <&0 &
    wait $! || rc=$?
    link_archives "$room/var/cache/apt/archives" "$archives"
    result "$*" "commit ${commit:0:12}" "$rc" "$((SECONDS - start))"
    exit "$rc"
}

main "$@"; exit
