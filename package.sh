#!/usr/bin/env bash
# Sets up what is missing and builds the Debian source package and, from it, the binary
# packages, all into build-package/ with dpkg-buildpackage over debian/:
#   ondalux_<version>.dsc with its tarballs   the source package; raylib in it as a component
#                                           (orig-raylib, Debian's source package of raylib)
#                                           where the distribution has no libraylib-dev 5.0
#   ondalux_<version>_<arch>.deb            the programs; install it with
#                                           apt-get install ./build-package/ondalux_*.deb
#   ondalux-dbgsym_<version>_<arch>.deb     their debugging symbols
# The same commit gives the same packages, bit for bit: every time stamp is the change log's
# (debian/changelog) unless SOURCE_DATE_EPOCH says otherwise, and every file mode is made as
# under umask 022. The
# upstream tarball holds the files git tracks, as the working tree has them.
# ./package.sh windows makes the Windows zip and installer in build-windows/ instead, and
# ./package.sh web the web pages: build-web/ondalux.html, ondalux-fixed.html and index.html,
# each page one self-contained file (from file:// or any static web server).
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
umask 022
if [ "${1:-}" = windows ]; then
    scripts/build-windows.sh build-windows  # Release, stripped into the packages
    cmake --build build-windows --target windows_package
    exit
fi
if [ "${1:-}" = web ]; then
    scripts/bootstrap-web.sh --pages-only
    scripts/build-web.sh build-web -DONDALUX_WEB_TESTS=OFF
    for page in ondalux.html ondalux-fixed.html index.html; do echo "web page: $PWD/build-web/$page"; done
    exit 0
fi

out=$PWD/build-package
rm -rf "$out"
mkdir -p "$out"
# The set-up, which also copies Debian's source package of raylib into raylib-source/ where
# the package is to carry it (scripts/bootstrap.sh decides).
scripts/bootstrap.sh --raylib-source "$out/raylib-source"

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -S Timestamp)}
export SOURCE_DATE_EPOCH
tree=$out/ondalux-$upstream

# A tar of the files named on standard input (NUL-separated, from the current folder) under
# the folder $1, with time stamps $2: sorted, owned by root, modes as under umask 022.
pack() {
    LC_ALL=C sort -z | tar --create --format=gnu --no-recursion --null --files-from=- \
        --owner=0 --group=0 --numeric-owner --mode='u+rw,g=u,o=u,go-w' --mtime="@$2" \
        --transform="flags=r;s,^,$1/,"
}

# The upstream files: what git tracks (outside git, all but the build folders); debian/ apart.
upstream_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files -z | while IFS= read -r -d '' f; do
            if [ -e "$f" ] || [ -L "$f" ]; then printf '%s\0' "$f"; fi
        done
    else
        find . -path ./.git -prune -o -path './build*' -prune -o \( -type f -o -type l \) -printf '%P\0'
    fi
}

upstream_files | grep -zv '^debian/' | pack "ondalux-$upstream" "$SOURCE_DATE_EPOCH" |
    xz -6 -T1 >"$out/ondalux_$upstream.orig.tar.xz"
mkdir "$tree"
tar -xf "$out/ondalux_$upstream.orig.tar.xz" -C "$tree" --strip-components=1
upstream_files | grep -z '^debian/' | pack . "$SOURCE_DATE_EPOCH" | tar -x -C "$tree"

# raylib as the component tarball: Debian's source package unpacked (its changes applied, its
# debian/ folder kept, whose change log names the version for Static-Built-Using), packed with
# time stamps from its own change log, so that the tarball stays the same while raylib does.
dsc=$(ls "$out"/raylib-source/raylib_*.dsc 2>/dev/null || true)
if [ -n "$dsc" ]; then
    dpkg-source --no-check -x "$dsc" "$out/raylib" >/dev/null
    stamp=$(dpkg-parsechangelog -l "$out/raylib/debian/changelog" -S Timestamp)
    (cd "$out/raylib" && find . \( -type f -o -type l \) -printf '%P\0' | pack raylib "$stamp") |
        xz -6 -T1 >"$out/ondalux_$upstream.orig-raylib.tar.xz"
    tar -xf "$out/ondalux_$upstream.orig-raylib.tar.xz" -C "$tree"
    rm -rf "$out/raylib" "$out/raylib-source" "$out"/raylib_*.orig.tar.*
    echo "package: raylib $(dpkg-parsechangelog -l "$tree/raylib/debian/changelog" -S Version) as the component orig-raylib"
else
    # The distribution's raylib instead: the source package's Build-Depends name it.
    sed -i 's/^Build-Depends: debhelper-compat (= 13),$/&\n               libraylib-dev (>= 5.0),/' "$tree/debian/control"
    grep -q 'libraylib-dev' "$tree/debian/control" || { echo "package: cannot name libraylib-dev in debian/control"; exit 1; }
    echo "package: raylib from the distribution's libraylib-dev"
fi

(cd "$tree" && dpkg-buildpackage -us -uc -jauto >"$out/build.log" 2>&1) ||
    { tail -n 60 "$out/build.log"; echo "package: dpkg-buildpackage failed, see $out/build.log"; exit 1; }
for f in "$out"/*.dsc "$out"/*.deb "$out"/*.changes; do echo "package: $f"; done
