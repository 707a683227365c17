#!/usr/bin/env bash
# Sets up what is missing, builds the programs for release, and makes the Debian package
# build-package/ondalux_<version>_<architecture>.deb. Install it with
#   sudo apt-get install ./build-package/ondalux_*.deb
# ./package.sh windows makes the Windows zip and installer in build-windows/ instead, and
# ./package.sh web the web pages: build-web/ondalux.html, ondalux-fixed.html and index.html,
# each page one self-contained file (from file:// or any static web server).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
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
scripts/build.sh build-package -DCMAKE_BUILD_TYPE=Release -DONDALUX_TESTS=OFF -DONDALUX_BENCH=OFF
cd build-package
rm -f ondalux_*.deb
cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; exit 1; }
echo "package: $PWD/$(ls ondalux_*.deb)"
