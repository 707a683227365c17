#!/usr/bin/env bash
# Sets up what is missing, builds, and opens ondalux.
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/bootstrap.sh
scripts/build.sh build
exec build/src/main/ondalux
