#!/bin/sh
# Makes the catalogs that translate the menu entry and the software centres'
# description: for every language but English, the entries of its string table that
# those files use, keyed by their English text (as msgfmt --desktop and --xml look
# them up), named by the locale the desktop uses, with a LINGUAS list.
# Usage: packaging-catalogs.sh <strings-folder> <out-folder>
set -eu
strings="$1"
out="$2"
mkdir -p "$out"
rm -f "$out"/*.po "$out/LINGUAS"
linguas=""
for po in "$strings"/*.po; do
    code="$(basename "$po" .po)"
    case "$code" in
    en) continue ;;
    zh-Hans) locale=zh_CN ;;
    zh-Hant) locale=zh_TW ;;
    no) locale=nb ;; # Norwegian Bokmål, as desktops name it
    pt) locale=pt_BR ;;
    *) locale="$(echo "$code" | tr - _)" ;;
    esac
    msggrep --msgctxt -E -e '^(Desktop|Metainfo)\.|^Shell\.(GameName|Tagline)$' "$po" |
        sed '/^msgctxt /d' > "$out/$locale.po"
    linguas="$linguas $locale"
done
echo "$linguas" | tr ' ' '\n' | sed '/^$/d' > "$out/LINGUAS"
