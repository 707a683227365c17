#!/usr/bin/env bash
# Makes the project's icon from the program's own picture: a square of the default picture in
# docs/ondalux.png (made by scripts/screenshots.sh from the real program) around the slits,
# with crest circles and red dots, scaled down to each size into data/icons/hicolor/ (16 px
# drawn for its size instead), and the same square as SVG.
# Needs a configured build in build/.
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --build build --target ondalux-icon-maker ondalux-icon-svg >/dev/null
# The wall's right edge at the left border, the middle between the slits at mid-height.
build/data/ondalux-icon-maker docs/ondalux.png 571 336 300 data/icons/hicolor 16 22 24 32 48 64 128 256
# The scalable icon: the same square drawn from the scene's own geometry.
mkdir -p data/icons/hicolor/scalable/apps
build/data/ondalux-icon-svg 571 336 300 data/icons/hicolor/scalable/apps/ondalux.svg
