#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test: the unit, window and install tests,
# the web pages' tests in headless chromium, then the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/bootstrap.sh
scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$(nproc)" -R '^unit\.'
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
