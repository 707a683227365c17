#!/usr/bin/env bash
# Checks what users get when they install the programs:
#   check_install.sh desktop <source-dir>   the menu entries: desktop-file-validate says nothing
#   check_install.sh staged <build-dir>     cmake --install into a scratch prefix
#   check_install.sh package <build-dir>    the Debian package that cpack makes
#   check_install.sh reproducible <source-dir>   ./package.sh in two clones of the commit, in
#                                           folders of different paths, gives the same bytes
set -euo pipefail

expected=(bin/ondalux bin/ondalux-fixed
          share/applications/ondalux.desktop share/applications/ondalux-fixed.desktop
          share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/ondalux.png
          share/man/man1/ondalux.1.gz share/man/man1/ondalux-fixed.1.gz
          share/doc/ondalux/copyright share/doc/ondalux/changelog.gz)

fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check_desktop() {
    local program
    for program in ondalux ondalux-fixed; do
        local file="$1/data/$program.desktop" said
        said=$(desktop-file-validate "$file" 2>&1) || fail "$file does not validate: $said"
        [ -z "$said" ] || fail "desktop-file-validate reports on $file: $said"
        local line
        for line in "Exec=$program" "Icon=ondalux" "Terminal=false" "Type=Application"; do
            grep -qx "$line" "$file" || fail "$file lacks $line"
        done
        grep -q '^Categories=Education;.*Physics;' "$file" || fail "$file is not in Education and Physics"
    done
}

check_staged() {
    cmake --install "$1" --prefix "$scratch/prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; fail "install failed"; }
    local f
    for f in "${expected[@]}"; do [ -f "$scratch/prefix/$f" ] || fail "not installed: $f"; done
    for f in bin/ondalux bin/ondalux-fixed; do [ -x "$scratch/prefix/$f" ] || fail "not executable: $f"; done
}

check_package() {
    (cd "$1" && cpack -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; fail "cpack failed"; }
    local deb
    deb=$(ls "$scratch"/ondalux_*_"$(dpkg --print-architecture)".deb) || fail "no .deb for $(dpkg --print-architecture)"
    local contents f
    contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
    for f in "${expected[@]}"; do
        grep -qx "./usr/$f" <<<"$contents" || fail "not in the package: /usr/$f"
    done
    [ "$(dpkg-deb -f "$deb" Package)" = ondalux ] || fail "package name is $(dpkg-deb -f "$deb" Package)"
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt")
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version), not $version"
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
    [ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"
    # Every package named in Depends, alternatives too, must be one the system's Debian has.
    local depends name
    depends=$(dpkg-deb -f "$deb" Depends)
    [ -n "$depends" ] || fail "no Depends"
    grep -qi raylib <<<"$depends" && fail "raylib is linked in, yet the package depends on it: $depends"
    for name in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/:.*//' | tr -d ' '); do
        apt-cache show --no-all-versions "$name" >/dev/null 2>&1 || dpkg-query -W "$name" >/dev/null 2>&1 ||
            fail "Depends names $name, which this system's Debian does not have"
    done
}

check_reproducible() {
    local src=$1 commit clone mask sums=()
    commit=$(git -C "$src" rev-parse -q --verify HEAD 2>/dev/null) || { echo "skipped: $src is not a git checkout"; exit 77; }
    # The second clone is made and built under another umask, as another user might.
    for clone in one/ondalux:022 another/longer/path/ondalux:077; do
        mask=${clone#*:}; clone=$scratch/${clone%:*}
        (umask "$mask" && git clone -q --no-checkout "$src" "$clone" &&
            git -C "$clone" -c advice.detachedHead=false checkout -q "$commit" &&
            cd "$clone" && ./package.sh >"$clone.log" 2>&1) || { tail -n 40 "$clone.log"; fail "./package.sh failed in $clone"; }
        sums+=("$(sha256sum "$clone"/build-package/ondalux_*.deb | cut -d' ' -f1)")
    done
    [ "${sums[0]}" = "${sums[1]}" ] ||
        fail "two clones of ${commit:0:12} give different packages (${sums[0]} and ${sums[1]})"
    echo "both clones of ${commit:0:12}: sha256 ${sums[0]}"
}

case "${1:-}" in
    desktop) check_desktop "$2" ;;
    staged) check_staged "$2" ;;
    package) check_package "$2" ;;
    reproducible) check_reproducible "$2" ;;
    *) echo "usage: check_install.sh desktop <source-dir> | staged <build-dir> | package <build-dir> | reproducible <source-dir>" >&2; exit 2 ;;
esac
echo "passed: $1"
