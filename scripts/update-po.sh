#!/usr/bin/env bash
# Makes the message catalogues' template po/ondalux.pot again from the files po/POTFILES
# names (gettext's xgettext; the AppStream entry by appstream's rules of what is translatable
# in it), and brings each po/<language>.po of po/LINGUAS up to date with it (msgmerge): run
# it after adding or changing a translatable text, then translate what msgmerge marks new or
# fuzzy. A template that differs only in its date is left as it was.
#   scripts/update-po.sh           updates po/ondalux.pot and po/*.po
#   scripts/update-po.sh --check   changes nothing; fails, saying why, when the template is not
#                                  what the sources give, a .po is not merged with it or not
#                                  wholly translated, a translation drops a log line's tag
#                                  ("SYSTEM: "), or a source with translatable texts is missing
#                                  from po/POTFILES
# SPDX-License-Identifier: Zlib
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
check=0
[ "${1:-}" = --check ] && check=1

its=/usr/share/gettext/its/metainfo.its  # appstream's rules
[ -f "$its" ] || { echo "update-po: $its is missing: install appstream" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "update-po: $*" >&2; exit 1; }

mapfile -t files < <(grep -v '^#' po/POTFILES | grep .)
common=(--from-code=UTF-8 --add-comments=TRANSLATORS: --add-location=file --package-name=ondalux
        --copyright-holder="The Ondalux developers" --msgid-bugs-address=ondalux@example.org
        --keyword=Translated --keyword=TranslatedPlural:1,2 --keyword=Translatable)
pot=$work/ondalux.pot
for f in "${files[@]}"; do
    [ -f "$f" ] || fail "po/POTFILES names $f, which does not exist"
    join=()
    [ -f "$pot" ] && join=(--join-existing)
    case "$f" in
        *.metainfo.xml.in) xgettext "${common[@]}" "${join[@]}" --its="$its" -o "$pot" "$f" ;;
        *) xgettext "${common[@]}" "${join[@]}" -o "$pot" "$f" ;;
    esac
done

# The template's entries but the date of its making.
undated() { grep -v '^"POT-Creation-Date: ' "$1"; }

if [ $check = 0 ]; then
    if [ ! -f po/ondalux.pot ] || ! cmp -s <(undated "$pot") <(undated po/ondalux.pot); then
        cp "$pot" po/ondalux.pot
        echo "update-po: po/ondalux.pot made again"
    fi
    while read -r language; do
        msgmerge --quiet --update --backup=none --previous --add-location=file "po/$language.po" po/ondalux.pot
        echo "update-po: po/$language.po: $(msgfmt --statistics -o /dev/null "po/$language.po" 2>&1)"
    done < <(grep -v '^#' po/LINGUAS | tr -s ' \t' '\n' | grep .)
    exit 0
fi

cmp -s <(undated "$pot") <(undated po/ondalux.pot) ||
    fail "po/ondalux.pot is not what the sources give: run scripts/update-po.sh ($(diff <(undated po/ondalux.pot) <(undated "$pot") | head -n 20))"
# Every source that calls the catalogue with a text is named in po/POTFILES: the checkout's
# files, new ones too, or outside git every file under src/.
sources() {
    git ls-files --cached --others --exclude-standard 'src/*.cpp' 'src/*.h' 'src/*.js' 2>/dev/null ||
        find src -name '*.cpp' -o -name '*.h' -o -name '*.js'
}
while read -r source; do
    grep -qx "$source" po/POTFILES || fail "$source has translatable texts but is not in po/POTFILES"
done < <(sources |
         xargs grep -l -E "\b(Translated|TranslatedPlural|Translatable)\((\s*[\"']|\s*\$)" || true)
while read -r language; do
    po=po/$language.po
    cp "$po" "$work/merged.po"
    msgmerge --quiet --update --backup=none --previous --add-location=file "$work/merged.po" po/ondalux.pot
    cmp -s <(undated "$po") <(undated "$work/merged.po") ||
        fail "$po is not merged with po/ondalux.pot: run scripts/update-po.sh ($(diff <(undated "$po") <(undated "$work/merged.po") | head -n 20))"
    statistics=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) || fail "$po: $statistics"
    [[ $statistics =~ ^[0-9]+\ translated\ messages\.$ ]] || fail "$po is not wholly translated: $statistics"
    # A log line's tag ("SYSTEM: ", "WINDOW: ") stays as it is: what reads the log finds it so.
    lost=$(msgexec -i "$po" sh -c 'tag=$(printf %s "$MSGEXEC_MSGID" | sed -n "s/^\([A-Z][A-Z]*: \).*/\1/p")
        [ -n "$tag" ] || exit 0
        text=$(cat)
        case "$text" in "$tag"*) ;; *) printf "%s\n" "$MSGEXEC_MSGID" ;; esac')
    [ -z "$lost" ] || fail "$po: translations without the log line's tag of: $lost"
done < <(grep -v '^#' po/LINGUAS | tr -s ' \t' '\n' | grep .)
echo "update-po: po/ondalux.pot and every po/*.po are current and complete"
