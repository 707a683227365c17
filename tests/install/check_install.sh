#!/usr/bin/env bash
# Checks what users get when they install the programs:
#   check_install.sh desktop <source-dir> <build-dir>   the menu entries as built, with their
#                                           translations: desktop-file-validate says nothing, and
#                                           each language of po/LINGUAS has its [language] keys
#   check_install.sh staged <build-dir>     cmake --install into a scratch prefix
#   check_install.sh metainfo <source-dir> <build-dir>   the AppStream entry validates without a
#                                           warning, and Debian 12's catalogue keeps its developer,
#                                           launcher and controls, and each language of
#                                           po/LINGUAS for its name, summary and description
#   check_install.sh catalogues <source-dir>   po/ondalux.pot is what the sources give, and every
#                                           po/*.po is merged with it and wholly translated
#                                           (scripts/update-po.sh --check)
#   check_install.sh copyright <source-dir> <build-dir>
#                                           data/copyright is DEP-5 and names exactly the
#                                           parts of raylib compiled into the programs;
#                                           debian/copyright is DEP-5
#   check_install.sh no-raylib <source-dir>   configuring where no raylib can be found names
#                                           scripts/bootstrap.sh and the prefix it builds into
#   check_install.sh set-up-lock <source-dir>   scripts/bootstrap.sh waits while another set-up
#                                           holds the cache's lock, then goes on
# The Debian packages, built by ./package.sh in a clone of the working tree's tracked files (a
# commit of them: HEAD when nothing is changed) in folder <dir>:
#   check_install.sh package-build <source-dir> <dir>   makes them (the others' fixture)
#   check_install.sh package <dir>          the source package, the binary package's files,
#                                           fields and hardening, the -dbgsym package
#   check_install.sh lintian <dir>          lintian --pedantic on the .changes: no error, no warning
#   check_install.sh autopkgtest <dir>      the package's autopkgtest (debian/tests/programs) on
#                                           the packaged programs, unpacked, not installed
#   check_install.sh piuparts <dir>         piuparts installs, removes and purges the package in a
#                                           minimal Debian of this machine's release (as root)
#   check_install.sh reproducible <source-dir> <dir>   ./package.sh in another clone of the same
#                                           commit, at another path and under another umask,
#                                           gives the same bytes
# SPDX-License-Identifier: Zlib
set -euo pipefail

expected=(bin/ondalux bin/ondalux-fixed
          share/applications/ondalux.desktop share/applications/ondalux-fixed.desktop
          share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/ondalux.png
          share/icons/hicolor/scalable/apps/ondalux.svg share/metainfo/org.example.ondalux.metainfo.xml
          share/man/man1/ondalux.1.gz share/man/man1/ondalux-fixed.1.gz share/locale/de/LC_MESSAGES/ondalux.mo
          share/doc/ondalux/copyright share/doc/ondalux/changelog.gz)
# What dh adds in the Debian package.
packaged=(share/doc/ondalux/changelog.Debian.gz share/lintian/overrides/ondalux)

fail() { echo "FAIL: $*" >&2; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The languages po/LINGUAS names.
languages() { grep -v '^#' "$1/po/LINGUAS" | tr -s ' \t' '\n' | grep .; }

check_desktop() {
    local program language key
    for program in ondalux ondalux-fixed; do
        local file="$2/data/$program.desktop" said
        said=$(desktop-file-validate "$file" 2>&1) || fail "$file does not validate: $said"
        [ -z "$said" ] || fail "desktop-file-validate reports on $file: $said"
        local line
        local class=${program^}
        for line in "Exec=$program --in-pictures" "Icon=ondalux" "Terminal=false" "Type=Application" "StartupWMClass=$class"; do
            grep -qx "$line" "$file" || fail "$file lacks $line"
        done
        grep -q '^Categories=Education;.*Physics;' "$file" || fail "$file is not in Education and Physics"
        for language in $(languages "$1"); do
            for key in Name GenericName Comment Keywords; do
                grep -q "^$key\[$language\]=." "$file" || fail "$file has no $key[$language]"
            done
        done
    done
}

check_staged() {
    cmake --install "$1" --prefix "$scratch/prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; fail "install failed"; }
    local f
    for f in "${expected[@]}"; do [ -f "$scratch/prefix/$f" ] || fail "not installed: $f"; done
    for f in bin/ondalux bin/ondalux-fixed; do [ -x "$scratch/prefix/$f" ] || fail "not executable: $f"; done
    speaks_german "$scratch/prefix/bin"
}

# The programs in folder $1 find their German catalogue beside them (<prefix>/share/locale).
speaks_german() {
    local program said
    for program in ondalux ondalux-fixed; do
        said=$(LANGUAGE=de LANG=C.UTF-8 LC_ALL= "$1/$program" --no-such-option 2>&1 >/dev/null || true)
        grep -q "^$program: unbekannte Option" <<<"$said" || fail "$1/$program does not speak German under LANGUAGE=de: $said"
    done
}

# The commit of the working tree's tracked files in checkout $1: HEAD, or with changes a
# commit made of them (git stash create), which no branch holds.
snapshot() {
    local commit
    commit=$(git -C "$1" -c user.name=check_install -c user.email=check_install@localhost stash create 2>/dev/null) || commit=""
    [ -n "$commit" ] || commit=$(git -C "$1" rev-parse -q --verify HEAD) || return 1
    echo "$commit"
}

# Clones checkout $1 at commit $2 into folder $3 under umask $4 and runs ./package.sh there.
clone_and_package() {
    (umask "$4" && git clone -q --no-checkout "$1" "$3" &&
        { git -C "$3" cat-file -e "$2" 2>/dev/null || git -C "$3" fetch -q "$1" "$2"; } &&
        git -C "$3" -c advice.detachedHead=false checkout -q "$2" &&
        cd "$3" && ./package.sh >"$3.log" 2>&1) || { tail -n 40 "$3.log"; fail "./package.sh failed in $3"; }
}

check_package_build() {
    local commit
    commit=$(snapshot "$1") || { echo "skipped: $1 is not a git checkout"; exit 77; }
    rm -rf "$2"; mkdir -p "$2"
    clone_and_package "$1" "$commit" "$2/one/ondalux" 022
    echo "$commit" >"$2/commit"
    ls -l "$2/one/ondalux/build-package"
}

# The fixture's build-package/ folder, or the end of the test when it is missing.
packages_in() {
    [ -f "$1/commit" ] || { echo "skipped: no packages in $1 (install.PackageBuilds did not pass)" >&2; exit 77; }
    echo "$1/one/ondalux/build-package"
}

check_package() {
    local out deb dbgsym dsc tree
    out=$(packages_in "$1") || exit 77
    deb=$(ls "$out"/ondalux_*_"$(dpkg --print-architecture)".deb) || fail "no .deb for $(dpkg --print-architecture)"
    dbgsym=$(ls "$out"/ondalux-dbgsym_*.deb) || fail "no -dbgsym package"
    dsc=$(ls "$out"/ondalux_*.dsc) || fail "no source package"
    tree=$(ls -d "$out"/ondalux-*/)
    check_source_package "$dsc"
    local contents f
    contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
    for f in "${expected[@]}" "${packaged[@]}"; do
        grep -qx "./usr/$f" <<<"$contents" || fail "not in the package: /usr/$f"
    done
    [ "$(dpkg-deb -f "$deb" Package)" = ondalux ] || fail "package name is $(dpkg-deb -f "$deb" Package)"
    local version
    version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version), not $version"
    [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no maintainer"
    [ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"
    check_depends "$deb"
    [ "$(grep -F './usr/share/man/man1/ondalux-fixed.1.gz -> ondalux.1.gz' <(dpkg-deb --contents "$deb") | wc -l)" = 1 ] ||
        fail "ondalux-fixed's manual page is not a link to ondalux's"
    check_static_built_using "$tree" "$deb"
    dpkg-deb -x "$deb" "$scratch/root"
    check_addresses "$deb" "$scratch/root"
    local program said
    for program in ondalux ondalux-fixed; do
        said=$("$scratch/root/usr/bin/$program" --version)
        [ "$said" = "$program ${version%-*}" ] || fail "$program --version says '$said', not '$program ${version%-*}'"
        readelf -S "$scratch/root/usr/bin/$program" | grep -q '\.comment' && fail "$program keeps its .comment section"
        check_hardening "$tree/obj-ondalux" "$scratch/root/usr/bin/$program"
    done
    speaks_german "$scratch/root/usr/bin"
    check_debug_symbols "$dbgsym" "$scratch/root"
}

# The source package unpacks (its checksums hold) into the upstream tree and debian/, and the
# raylib component, where it has one, into Debian's source package of raylib.
check_source_package() {
    local files f
    files=$(awk '/^Files:/ { on = 1; next } /^[^ ]/ { on = 0 } on { print $3 }' "$1")
    grep -qE '\.orig\.tar\.' <<<"$files" || fail "no upstream tarball in $1: $files"
    grep -qE '\.debian\.tar\.' <<<"$files" || fail "no debian tarball in $1: $files"
    dpkg-source --no-check -x "$1" "$scratch/source" >"$scratch/source.log" 2>&1 || { cat "$scratch/source.log"; fail "$1 does not unpack"; }
    for f in CMakeLists.txt debian/rules debian/tests/control; do
        [ -f "$scratch/source/$f" ] || fail "the source package has no $f"
    done
    if grep -qE '\.orig-raylib\.tar\.' <<<"$files"; then
        [ -f "$scratch/source/raylib/CMakeLists.txt" ] && [ -f "$scratch/source/raylib/debian/changelog" ] ||
            fail "the raylib component is not Debian's source package of raylib"
    fi
    echo "source package: $(tr '\n' ' ' <<<"$files")"
}

# Every package named in Depends, alternatives too, must be one the system's Debian has.
check_depends() {
    local depends name
    depends=$(dpkg-deb -f "$1" Depends)
    [ -n "$depends" ] || fail "no Depends"
    grep -qi raylib <<<"$depends" && fail "raylib is linked in, yet the package depends on it: $depends"
    for name in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/:.*//' | tr -d ' '); do
        apt-cache show --no-all-versions "$name" >/dev/null 2>&1 || dpkg-query -W "$name" >/dev/null 2>&1 ||
            fail "Depends names $name, which this system's Debian does not have"
    done
}

# The addresses follow the one setting: the package's Homepage is the software-centre entry's,
# whose file is named by the home page's host reversed (cmake/addresses.cmake).
check_addresses() {
    local homepage entry host id
    homepage=$(dpkg-deb -f "$1" Homepage)
    [ -n "$homepage" ] || fail "no Homepage"
    entry=$(ls "$2"/usr/share/metainfo/*.metainfo.xml)
    grep -qF "<url type=\"homepage\">$homepage</url>" "$entry" || fail "$entry does not name the home page $homepage"
    host=$(sed -E 's|^[a-z]+://([^/:]+).*|\1|; s|^www\.||' <<<"$homepage")
    id=$(tr '.' '\n' <<<"$host" | tac | paste -sd.)
    [[ $id == *.ondalux ]] || id=$id.ondalux
    [ "$(basename "$entry")" = "$id.metainfo.xml" ] || fail "the entry is $(basename "$entry"), not $id.metainfo.xml"
}

# The -dbgsym package holds the debugging symbols of exactly the two programs.
check_debug_symbols() {
    local ids program id want=()
    ids=$(dpkg-deb -f "$1" Build-Ids | tr ' ' '\n' | sort)
    for program in ondalux ondalux-fixed; do
        want+=("$(readelf -n "$2/usr/bin/$program" | sed -n 's/.*Build ID: //p')")
    done
    [ "$ids" = "$(printf '%s\n' "${want[@]}" | sort)" ] || fail "-dbgsym's Build-Ids ($ids) are not the programs' (${want[*]})"
    dpkg-deb -x "$1" "$scratch/dbgsym"
    for id in "${want[@]}"; do
        [ -s "$scratch/dbgsym/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] || fail "-dbgsym has no symbols for build id $id"
    done
    [ -z "$(dpkg-deb -f "$1" Static-Built-Using)" ] || fail "-dbgsym has a Static-Built-Using field"
}

# Static-Built-Using names the Debian source version of the raylib linked in: the raylib
# component's (Debian's source package, with its change log) where the source package has one.
check_static_built_using() {
    local field want
    field=$(dpkg-deb -f "$2" Static-Built-Using)
    if [ -f "$1/raylib/debian/changelog" ]; then
        want="raylib (= $(dpkg-parsechangelog -l "$1/raylib/debian/changelog" -S Version))"
        [ "$field" = "$want" ] || fail "Static-Built-Using is '$field', not $want"
    else
        echo "note: no raylib component; Static-Built-Using is '$field'"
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
    local out said
    out=$(packages_in "$1") || exit 77
    command -v lintian >/dev/null 2>&1 || { echo "skipped: lintian is not installed"; exit 77; }
    said=$(lintian --pedantic "$out"/ondalux_*.changes 2>&1 | grep -v 'running with root privileges' || true)
    [ -z "$said" ] || echo "$said"
    if grep -E '^(E|W):' <<<"$said"; then fail "lintian reports errors or warnings (above)"; fi
}

# The autopkgtest's script on the programs as the package holds them (built as the package
# builds them, with its raylib), without installing the package.
check_autopkgtest() {
    local out tree
    out=$(packages_in "$1") || exit 77
    for tool in xvfb-run xdotool file; do
        command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
    done
    tree=$(ls -d "$out"/ondalux-*/)
    dpkg-deb -x "$(ls "$out"/ondalux_*.deb)" "$scratch/root"
    mkdir "$scratch/tmp"
    PATH=$scratch/root/usr/bin:$PATH AUTOPKGTEST_TMP=$scratch/tmp "$tree/debian/tests/programs" ||
        fail "debian/tests/programs fails on the packaged programs"
}

# piuparts installs the package into a minimal Debian of this machine's release, from this
# machine's mirror, removes and purges it, and finds nothing left behind. The minimal system is
# made once, under the set-up scripts' lock, and kept in the project's cache.
check_piuparts() {
    local out
    out=$(packages_in "$1") || exit 77
    [ "$(id -u)" -eq 0 ] || { echo "skipped: piuparts needs root"; exit 77; }
    command -v piuparts >/dev/null 2>&1 || { echo "skipped: piuparts is not installed"; exit 77; }
    local scripts mirror key release base
    scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
    . "$scripts/env.sh"
    . "$scripts/mirror.sh"
    read -r mirror key < <(read_mirror) || { echo "skipped: no Debian mirror in this machine's apt sources"; exit 77; }
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    base="$RAYLIB_CACHE/piuparts/$release.tar.gz"
    local options=(--distribution="$release" --mirror="$mirror" --keyring="$key" --tmpdir="$scratch")
    # A mirror whose Release files are past their date, where this machine's apt accepts them.
    apt-config dump | grep -q '^Acquire::Check-Valid-Until "false"' && options+=(--no-check-valid-until)
    mkdir -p "$RAYLIB_CACHE/piuparts"
    (
        if [ ! -s "$base" ]; then
            exec {lock}>>"$RAYLIB_CACHE/lock"
            flock "$lock"
        fi
        if [ -s "$base" ]; then
            piuparts "${options[@]}" --basetgz="$base" "$out"/ondalux_*.deb
        else
            piuparts "${options[@]}" --save="$base.part" "$out"/ondalux_*.deb && mv "$base.part" "$base"
        fi
    ) >"$scratch/piuparts.log" 2>&1 || { tail -n 60 "$scratch/piuparts.log"; fail "piuparts failed"; }
    grep 'PASS:' "$scratch/piuparts.log" || true
}

check_metainfo() {
    local file="$2/data/org.example.ondalux.metainfo.xml" said language key
    said=$(appstreamcli validate --pedantic --no-net "$file" 2>&1) || { echo "$said"; fail "appstreamcli: $file does not validate"; }
    echo "$said"
    if grep -E '^(E|W):' <<<"$said"; then fail "appstreamcli reports errors or warnings (above)"; fi
    # What the software centres of this machine's release read: the entry's catalogue form (DEP-11).
    appstreamcli convert --format=yaml "$file" "$scratch/catalogue.yml" >/dev/null || fail "appstreamcli cannot convert $file"
    local key
    for key in 'DeveloperName:' 'Launchable:' '  desktop-id:' '- control: pointing' '- control: keyboard' '- control: touch'; do
        grep -qx -- "$key" "$scratch/catalogue.yml" || { cat "$scratch/catalogue.yml"; fail "the catalogue has no '$key'"; }
    done
    # Each language's name, summary and description in the catalogue, each key's block
    # running to the next key.
    for language in $(languages "$1"); do
        for key in Name Summary Description; do
            awk -v key="$key:" -v language="  $language:" '$0 == key { on = 1; next } /^[^ ]/ { on = 0 }
                on && index($0, language) == 1 { found = 1 } END { exit !found }' "$scratch/catalogue.yml" ||
                { cat "$scratch/catalogue.yml"; fail "the catalogue has no $key in $language"; }
        done
    done
}

check_catalogues() { "$1/scripts/update-po.sh" --check; }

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
    check_dep5 "$1/debian/copyright"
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
    local out commit clone f
    out=$(packages_in "$2") || exit 77
    commit=$(cat "$2/commit")
    clone=$scratch/another/longer/path/ondalux
    clone_and_package "$1" "$commit" "$clone" 077
    for f in "$out"/*.dsc "$out"/*.tar.* "$out"/*.deb; do
        cmp -s "$f" "$clone/build-package/$(basename "$f")" ||
            fail "two clones of ${commit:0:12} give different $(basename "$f")"
        echo "both clones of ${commit:0:12}: $(basename "$f") sha256 $(sha256sum "$f" | cut -d' ' -f1)"
    done
}

case "${1:-}" in
    desktop) check_desktop "$2" "$3" ;;
    staged) check_staged "$2" ;;
    metainfo) check_metainfo "$2" "$3" ;;
    catalogues) check_catalogues "$2" ;;
    copyright) check_copyright "$2" "$3" ;;
    no-raylib) check_no_raylib "$2" ;;
    set-up-lock) check_set_up_lock "$2" ;;
    package-build) check_package_build "$2" "$3" ;;
    package) check_package "$2" ;;
    lintian) check_lintian "$2" ;;
    autopkgtest) check_autopkgtest "$2" ;;
    piuparts) check_piuparts "$2" ;;
    reproducible) check_reproducible "$2" "$3" ;;
    *) echo "usage: check_install.sh desktop <source-dir> <build-dir> | staged <build-dir> | metainfo <source-dir> <build-dir> | catalogues <source-dir> | copyright <source-dir> <build-dir> | no-raylib <source-dir> | set-up-lock <source-dir> | package-build <source-dir> <dir> | package <dir> | lintian <dir> | autopkgtest <dir> | piuparts <dir> | reproducible <source-dir> <dir>" >&2; exit 2 ;;
esac
echo "passed: $1"
