#!/usr/bin/env bash
# Prints the licence notices that go with a build of the programs: the project's LICENSE, the
# machine-readable copyright file given (data/copyright, or data/web/copyright for the web
# pages) with the texts of the licences it names but does not hold (taken from
# data/copyright), then the upstream notices given, a title and a file each.
#   scripts/notices.sh COPYRIGHT [TITLE FILE]...
# SPDX-License-Identifier: Zlib
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
copyright=$1; shift
[ -f "$top/LICENSE" ] && cat "$top/LICENSE" && printf '\n\n'
cat "$copyright"
awk 'BEGIN { RS = "" }
     FNR == 1 { file++ }
     file == 1 && /^Files:/ { match($0, /\nLicense: [^\n]*/); n = split(substr($0, RSTART + 10, RLENGTH - 10), names, / or | and /)
                              for (i = 1; i <= n; i++) used[names[i]] = 1 }
     file == 1 && /^License:/ { name = $0; sub(/\n.*/, "", name); sub(/^License: /, "", name); held[name] = 1 }
     file == 2 && /^License:/ { name = $0; sub(/\n.*/, "", name); sub(/^License: /, "", name)
                                if ((name in used) && !(name in held)) printf "\n%s\n", $0 }' "$copyright" "$top/data/copyright"
while [ $# -ge 2 ]; do
    printf '\n== %s ==\n\n' "$1"; cat "$2"
    shift 2
done
