#!/usr/bin/env bash
# Checks what users get when they install the programs:
#   check_install.sh desktop <source-dir>   the menu entries: desktop-file-validate says nothing
#   check_install.sh staged <build-dir>     cmake --install into a scratch prefix
#   check_install.sh package <build-dir>    the Debian package that cpack makes: its files,
#                                           fields, hardening and what lintian says
#   check_install.sh metainfo <build-dir>   the AppStream entry validates without a warning, and
#                                           Debian 12's catalogue keeps its developer, launcher
#                                           and controls
#   check_install.sh copyright <source-dir> <build-dir>
#                                           data/copyright is DEP-5 and names exactly the
#                                           parts of raylib compiled into the programs
#   check_install.sh no-raylib <source-dir>   configuring where no raylib can be found names
#                                           scripts/bootstrap.sh and the prefix it builds into
#   check_install.sh set-up-lock <source-dir>   scripts/bootstrap.sh waits while another set-up
#                                           holds the cache's lock, then goes on
#   check_install.sh reproducible <source-dir>   ./package.sh in two clones of the commit, in
#                                           folders of different paths, gives the same bytes
# SPDX-License-Identifier: Zlib
set -euo pipefail

expected=(bin/ondalux bin/ondalux-fixed
          share/applications/ondalux.desktop share/applications/ondalux-fixed.desktop
          share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/ondalux.png
          share/icons/hicolor/scalable/apps/ondalux.svg share/metainfo/org.example.ondalux.metainfo.xml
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
        local class=${program^}
        for line in "Exec=$program" "Icon=ondalux" "Terminal=false" "Type=Application" "StartupWMClass=$class"; do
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
    # The addresses follow the one setting, the home page (cmake/addresses.cmake).
    local homepage
    homepage=$(sed -n 's/^ONDALUX_HOMEPAGE:STRING=//p' "$1/CMakeCache.txt")
    [ "$(dpkg-deb -f "$deb" Homepage)" = "$homepage" ] || fail "Homepage is '$(dpkg-deb -f "$deb" Homepage)', not $homepage"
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
    [ "$(grep -F './usr/share/man/man1/ondalux-fixed.1.gz -> ondalux.1.gz' <(dpkg-deb --contents "$deb") | wc -l)" = 1 ] ||
        fail "ondalux-fixed's manual page is not a link to ondalux's"
    check_static_built_using "$1" "$deb"
    dpkg-deb -x "$deb" "$scratch/root"
    local program
    for program in ondalux ondalux-fixed; do
        readelf -S "$scratch/root/usr/bin/$program" | grep -q '\.comment' && fail "$program keeps its .comment section"
        check_hardening "$1" "$scratch/root/usr/bin/$program"
    done
    check_lintian "$deb"
}

# Static-Built-Using names the Debian source version of the raylib linked in, when it has one.
check_static_built_using() {
    local field
    field=$(dpkg-deb -f "$2" Static-Built-Using)
    local record
    record=$(sed -n 's/^raylib_DIR:PATH=//p' "$1/CMakeCache.txt")/../../../ondalux-source-version.txt
    if [ -f "$record" ]; then
        [ "$field" = "raylib (= $(cat "$record"))" ] || fail "Static-Built-Using is '$field', not raylib (= $(cat "$record"))"
    else
        echo "note: raylib records no Debian source version; Static-Built-Using is '$field'"
    fi
}

# hardening-check on a packaged program: every line yes. Two lines may say otherwise for a
# reason outside the program: "Stack clash protection: unknown" means no function of it
# needs a probed stack; and Debian 12's C start files (Scrt1.o, crti.o, crtn.o) lack the CET
# marker, so the linker leaves it off any program there. Then every other object the
# program is linked from must carry it, as the linker's own report shows.
check_hardening() {
    if ! command -v hardening-check >/dev/null 2>&1; then echo "SKIPPED: hardening-check (devscripts) is not installed"; return; fi
    local name=${2##*/} said line
    said=$(hardening-check "$2" || true)
    echo "$said"
    while IFS= read -r line; do
        case "$line" in
            *": yes"*) ;;
            " Stack clash protection: unknown, no -fstack-clash-protection instructions found") ;;
            " Control flow integrity: no, not found!") check_cet_objects "$1" "$name" ;;
            *:) ;;
            *) fail "hardening-check on $name: $line" ;;
        esac
    done <<<"$said"
}

# Links the program again with the linker's CET report on; only the C start files may lack the marker.
check_cet_objects() {
    local found dir link
    found=$(find "$1/src" -path "*/CMakeFiles/$2.dir/link.txt" | head -n 1)
    [ -n "$found" ] || fail "control flow integrity: no link command of $2 to check"
    dir=$(dirname "$(dirname "$(dirname "$found")")")
    link=$(sed "s| -o $2 | -o $scratch/relinked -Wl,-z,cet-report=warning |" "$dir/CMakeFiles/$2.dir/link.txt")
    local report
    report=$(cd "$dir" && eval "$link" 2>&1 | grep 'missing IBT and SHSTK' || true)
    [ -n "$report" ] || fail "control flow integrity: $2 lacks the marker, yet the linker names no object"
    if grep -vE '/(Scrt1|crti|crtn)\.o: warning: missing IBT and SHSTK properties$' <<<"$report"; then
        fail "control flow integrity: objects of $2 built without -fcf-protection (above)"
    fi
    echo "  (control flow integrity: every object has the CET marker but the C library's start files)"
}

check_lintian() {
    if ! command -v lintian >/dev/null 2>&1; then echo "SKIPPED: lintian is not installed"; return; fi
    local said
    said=$(lintian --pedantic "$1" 2>&1 | grep -v 'running with root privileges' || true)
    [ -z "$said" ] || echo "$said"
    if grep -E '^(E|W):' <<<"$said"; then fail "lintian reports errors or warnings (above)"; fi
}

check_metainfo() {
    local file="$1/data/org.example.ondalux.metainfo.xml" said
    said=$(appstreamcli validate --pedantic --no-net "$file" 2>&1) || { echo "$said"; fail "appstreamcli: $file does not validate"; }
    echo "$said"
    if grep -E '^(E|W):' <<<"$said"; then fail "appstreamcli reports errors or warnings (above)"; fi
    # What the software centres of this machine's release read: the entry's catalogue form (DEP-11).
    appstreamcli convert --format=yaml "$file" "$scratch/catalogue.yml" >/dev/null || fail "appstreamcli cannot convert $file"
    local key
    for key in 'DeveloperName:' 'Launchable:' '  desktop-id:' '- control: pointing' '- control: keyboard' '- control: touch'; do
        grep -qx -- "$key" "$scratch/catalogue.yml" || { cat "$scratch/catalogue.yml"; fail "the catalogue has no '$key'"; }
    done
}

# Which library of raylib's source tree each code symbol comes from, linked in or not.
components=("raylib/src/\*|InitWindow" "external/rltexgpu.h|rl_load_dds_from_memory" "external/rprand.h|rprand_"
            "external/RGFW/RGFW.h|RGFW_" "external/RGFW/deps/minigamepad.h|mg_" "external/glad.h|glad_gl"
            "external/qoi.h|qoi_" "external/sdefl.h|sdefl" "external/sinfl.h|sinfl" "external/stb_image.h|stbi__"
            "external/stb_image_resize2.h|stbir_" "external/stb_image_write.h|stbiw__|stbi_write" "external/stb_perlin.h|stb_perlin_"
            "external/stb_rect_pack.h|stbrp_" "external/stb_truetype.h|stbtt_" "external/miniaudio.h|ma_"
            "external/cgltf.h|cgltf_" "external/par_shapes.h|par_shapes_" "external/tinyobj_loader_c.h|tinyobj_"
            "external/m3d.h|m3d_" "external/vox_loader.h|Vox_" "external/dr_wav.h|drwav_" "external/dr_mp3.h|drmp3_"
            "external/dr_flac.h|drflac_" "external/jar_xm.h|jar_xm_" "external/jar_mod.h|jar_mod_"
            "external/stb_vorbis.c|stb_vorbis_" "external/qoa.h|qoa_" "external/qoaplay.c|qoaplay_")

check_copyright() {
    local file="$1/data/copyright"
    check_dep5 "$file"
    local symbols entry path pattern
    symbols=$(nm "$2/src/main/ondalux" "$2/src/main_fixed/ondalux-fixed" | awk 'NF == 3 { print $3 }' | sort -u)
    [ -n "$symbols" ] || fail "the built programs have no symbols to read (stripped?)"
    for entry in "${components[@]}"; do
        path=${entry%%|*}; pattern=${entry#*|}
        [[ $path == raylib/* ]] || path=raylib/src/$path
        local listed=no linked=no
        grep -qE "^(Files:)? +$path\$|^Files: $path\$" "$file" && listed=yes
        grep -qE "^($pattern)" <<<"$symbols" && linked=yes
        [ $linked = no ] || [ $listed = yes ] || fail "$path is compiled in (symbols $pattern), but data/copyright does not name it"
        [ $linked = yes ] || [ $listed = no ] || fail "data/copyright names $path, which is not compiled in"
        [ $linked = no ] || echo "compiled in and named: $path"
    done
}

# Debian's machine-readable copyright format: a header with Format; then paragraphs with
# Files, Copyright and License, or a License with its text; every licence named has a text.
check_dep5() {
    awk -v file="$1" '
        function fail(msg) { print "FAIL: " file ": " msg > "/dev/stderr"; bad = 1; exit 1 }
        function paragraph_end() {
            if (n == 0) return
            if (par == 0) { if (!("Format" in f) || f["Format"] !~ /copyright-format\/1\.0/) fail("no Format in the header") }
            else if ("Files" in f) {
                if (!("Copyright" in f) || !("License" in f)) fail("paragraph " par + 1 " lacks Copyright or License")
                split(f["License"], names, / or | and /)
                for (i in names) { used[names[i]] = par + 1; if (text["License"]) texts[f["License"]] = 1 }
            } else if ("License" in f) { if (!text["License"]) fail("licence " f["License"] " without its text"); texts[f["License"]] = 1 }
            else fail("paragraph " par + 1 " is neither Files nor License")
            par++; n = 0; delete f; delete text
        }
        /^[ \t]*$/ { paragraph_end(); next }
        /^[ \t]/ { if (last == "") fail("continuation line " NR " outside a field"); text[last] = 1; next }
        /^[A-Za-z-]+:/ { last = $0; sub(/:.*/, "", last); v = $0; sub(/^[^:]*:[ \t]*/, "", v)
                         if (last in f) fail("field " last " twice in a paragraph"); f[last] = v; n++; next }
        { fail("line " NR " is no field: " $0) }
        END { if (bad) exit 1; paragraph_end(); for (l in used) if (!(l in texts)) fail("licence " l " has no text"); if (par < 2) fail("no Files paragraphs") }
    ' "$1" || fail "$1 is not in Debian's machine-readable format"
    echo "DEP-5: $1 parses"
}

check_no_raylib() {
    local said text
    said=$(env -u CMAKE_PREFIX_PATH PKG_CONFIG_LIBDIR="$scratch/none" PKG_CONFIG_PATH= ONDALUX_CACHE="$scratch/cache" \
        cmake -S "$1" -B "$scratch/build" -DCMAKE_DISABLE_FIND_PACKAGE_raylib=ON 2>&1) && fail "configured without raylib"
    said=$(tr -s ' \n' ' ' <<<"$said")
    for text in "Run scripts/bootstrap.sh" "-DCMAKE_PREFIX_PATH=$scratch/cache/raylib"; do
        grep -qF -- "$text" <<<"$said" || fail "no '$text' in: $said"
    done
}

# A set-up of a cache of its own, whose raylib is the real cache's: one that holds nothing to
# do, so that it ends at once when nothing holds the lock.
check_set_up_lock() {
    local cache=$scratch/cache
    mkdir -p "$cache"
    . "$1/scripts/env.sh"
    ln -s "$RAYLIB_PREFIX" "$cache/raylib"
    local lock start said pid
    exec {lock}>>"$cache/lock"
    flock "$lock"
    start=$SECONDS
    ONDALUX_CACHE=$cache "$1/scripts/bootstrap.sh" >"$scratch/set-up.log" 2>&1 {lock}>&- &
    pid=$!
    sleep 3
    kill -0 "$pid" 2>/dev/null || { cat "$scratch/set-up.log"; fail "the set-up did not wait for the lock"; }
    grep -q 'waiting for another set-up' "$scratch/set-up.log" || { cat "$scratch/set-up.log"; fail "the set-up waits without a word"; }
    flock -u "$lock"
    wait "$pid" || { cat "$scratch/set-up.log"; fail "the set-up failed once the lock was free"; }
    grep -q '^bootstrap: raylib prefix: ' "$scratch/set-up.log" || { cat "$scratch/set-up.log"; fail "the set-up did not finish"; }
    echo "the set-up waited $((SECONDS - start)) s for the lock, then finished"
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
    metainfo) check_metainfo "$2" ;;
    copyright) check_copyright "$2" "$3" ;;
    no-raylib) check_no_raylib "$2" ;;
    set-up-lock) check_set_up_lock "$2" ;;
    reproducible) check_reproducible "$2" ;;
    *) echo "usage: check_install.sh desktop <source-dir> | staged <build-dir> | package <build-dir> | metainfo <build-dir> | copyright <source-dir> <build-dir> | no-raylib <source-dir> | set-up-lock <source-dir> | reproducible <source-dir>" >&2; exit 2 ;;
esac
echo "passed: $1"
