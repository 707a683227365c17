#!/usr/bin/env bash
# Sets up what is missing, builds the programs for release, and makes the Debian package
# build-package/ondalux_<version>_<architecture>.deb. Install it with
#   apt-get install ./build-package/ondalux_*.deb      (as root; otherwise through sudo)
# The same commit gives the same package, bit for bit: every time stamp in it is
# SOURCE_DATE_EPOCH, by default the last commit's time (or the change log's, outside git),
# and every file mode is made under umask 022, as Debian's package builds do.
# ./package.sh windows makes the Windows zip and installer in build-windows/ instead, and
# ./package.sh web the web pages: build-web/ondalux.html, ondalux-fixed.html and index.html,
# each page one self-contained file (from file:// or any static web server).
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
umask 022
if [ "${1:-}" = windows ]; then
    scripts/build-windows.sh build-windows  # RelWithDebInfo, stripped into the packages
    cmake --build build-windows --target windows_package
    exit
fi
if [ "${1:-}" = web ]; then
    scripts/bootstrap-web.sh --pages-only
    scripts/build-web.sh build-web -DONDALUX_WEB_TESTS=OFF
    for page in ondalux.html ondalux-fixed.html index.html; do echo "web page: $PWD/build-web/$page"; done
    exit 0
fi
scripts/bootstrap.sh
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
        SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l data/changelog -S Timestamp)
fi
export SOURCE_DATE_EPOCH
scripts/build.sh build-package -DCMAKE_BUILD_TYPE=Release -DONDALUX_TESTS=OFF -DONDALUX_BENCH=OFF
cd build-package
rm -f ondalux_*.deb
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; exit 1; }
echo "package: $PWD/$(ls ondalux_*.deb)"
