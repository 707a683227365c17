#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: the unit, window and install tests,
# the web pages' tests in headless chromium, then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and the Windows build's tests.
#   ./test.sh            everything (what CI runs)
#   ./test.sh --quick    the native build and its unit tests only, for the edit-test loop
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
quick=0
case "${1:-}" in
    "") ;;
    --quick) quick=1 ;;
    *) echo "usage: ./test.sh [--quick]" >&2; exit 2 ;;
esac
scripts/bootstrap.sh
scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)" -R '^unit\.'
[ "$quick" = 0 ] || exit 0
# Each window test runs its own X server and program: two at a time keeps frame times sane.
ctest --test-dir build --output-on-failure -j2 -R '^window\.'
# The menu entries, a staged install and the Debian package.
ctest --test-dir build --output-on-failure -R '^install\.'

# The web pages, against the native programs of build/.
scripts/bootstrap-web.sh
scripts/build-web.sh build-web -DONDALUX_WEB_TESTS=ON -DONDALUX_NATIVE_BUILD="$PWD/build"
ctest --test-dir build-web --output-on-failure -j2 -R '^web\.'

scripts/build.sh build-sanitize -DONDALUX_SANITIZE=ON -DONDALUX_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)" -R '^unit\.'

# The Windows build (set up when missing: mingw-w64, wine, NSIS): its unit tests through wine,
# the window tests against its programs through wine, then its packages and the tests that
# compare it with the Linux build. ONDALUX_WINDOWS=0 leaves it out.
if [ "${ONDALUX_WINDOWS:-1}" != 0 ]; then
    ./package.sh windows
    ctest --test-dir build-windows --output-on-failure -j"$(nproc)" -R '^unit\.'
    # Not the identity tests (they draw in-process with the Linux code), nor those of what only
    # X11 and POSIX have: servers that refuse, stop or end, signals, descriptor, file-size and
    # address-space limits, FIFOs, the X work area, RandR's monitors, X window managers and
    # Xft.dpi (wine reads none), raylib's X11 start-up on fresh servers, the X window's class and
    # its order before the map (wine names it after the .exe), a window stretched by another
    # client (wine's surface keeps its size), the Linux Pictures folder.
    ONDALUX_PROGRAMS="$PWD/build-windows/wine-programs" ctest --test-dir build --output-on-failure -j2 \
        -R '^window\.' -E '^window\.(Identity|UnusableDisplays|SmallScreenFixed|SmallScreens/WindowManagers|FreshServers|TwoMonitors|HiDpi)\.|/LinuxPictures\.|^window\.Faults\.(EndingsFinishTheRecording|HostileDescriptorsAndLimits|PartsInTheWayAreSkippedAndNamed|ScreenshotBurstsStayWithinBudget|SignalsEndItWhileTheServerIsStopped)$|^window\.OndaluxFixed\.StretchedWindowKeepsItsPicture$|/(WindowClass|MapOrder)\.'
    ONDALUX_WINDOWS_BUILD="$PWD/build-windows" ctest --test-dir build --output-on-failure -j2 -R '^windows\.'
    cat build-windows/pixel-comparison.md
fi
