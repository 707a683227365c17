#!/usr/bin/env bash
# Makes the Windows zip and installer from a Windows build (the build's windows_package
# target runs it): scripts/package-windows.sh VERSION BUILD_DIR STRIP ONDALUX_EXE FIXED_EXE HOMEPAGE
#   BUILD_DIR/ondalux-VERSION-windows-x86_64.zip  the programs, read-me, licence and notices
#   BUILD_DIR/ondalux-VERSION-setup.exe           the NSIS installer of the same files
# SPDX-License-Identifier: Zlib
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/env.sh"
version=$1 build=$(cd "$2" && pwd) strip=$3 program=$4 fixed=$5 homepage=$6
top="$here/.."
name="ondalux-$version-windows-x86_64"
stage="$build/package/$name"
rm -rf "$build/package"; mkdir -p "$stage"

"$strip" -o "$stage/ondalux.exe" "$program"
"$strip" -o "$stage/ondalux-fixed.exe" "$fixed"

# Text files with Windows line ends.
crlf() { sed 's/\r$//; s/$/\r/'; }
sed "s/@VERSION@/$version/" "$top/data/windows/README.txt" | crlf >"$stage/README.txt"
# The notices speak of the zip, not of the Debian package.
"$here/notices.sh" "$top/data/copyright" |
    sed "s/ (see the package's Static-Built-Using field)/ (its licence is in THIRD-PARTY-NOTICES.txt)/" |
    crlf >"$stage/COPYRIGHT.txt"
windows="$RAYLIB_CACHE/windows"
{
    printf 'Built into ondalux.exe and ondalux-fixed.exe besides raylib (see COPYRIGHT.txt):\n\n'
    printf '== giflib (GIF recording) ==\n\n'; cat "$windows/giflib/COPYING"
    printf '\n== raylib and its RGFW window backend ==\n\n'; cat "$windows/raylib/LICENSE"
    printf '\n== zlib (PNG screenshots), as Debian ships it for mingw-w64 ==\n\n'
    cat /usr/share/doc/libz-mingw-w64-dev/copyright
    printf '\n== The mingw-w64 runtime and winpthreads (as Debian ships them) ==\n\n'
    cat /usr/share/doc/mingw-w64-x86-64-dev/copyright
} | crlf >"$stage/THIRD-PARTY-NOTICES.txt"

# The same time on every file: the archive depends on the files' contents only.
touch -d "@${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct 2>/dev/null || date +%s)}" "$stage" "$stage"/*
rm -f "$build/$name.zip"
(cd "$build/package" && zip -X -q -r "$build/$name.zip" "$name")

rm -f "$build/ondalux-$version-setup.exe"
cp "$build/ondalux.ico" "$build/package/"
makensis -V2 -DVERSION="$version" -DHOMEPAGE="$homepage" -DSTAGE="$stage" -DOUTFILE="$build/ondalux-$version-setup.exe" \
    "$top/data/windows/installer.nsi" >"$build/package/makensis.log" 2>&1 \
    || { cat "$build/package/makensis.log"; exit 1; }
echo "package: $build/$name.zip ($(stat -c %s "$build/$name.zip") bytes)"
echo "package: $build/ondalux-$version-setup.exe ($(stat -c %s "$build/ondalux-$version-setup.exe") bytes)"
