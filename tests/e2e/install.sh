#!/usr/bin/env bash
# The game installed into a staging folder (DESTDIR) as a package would install it: the
# tree, the installed program started from there and from its menu entry's Exec line, a
# broken install refused with the folder named, and the desktop files validated.
set -u
build="$1"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
root="$stage/root"
prefix="$root/usr"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! DESTDIR="$root" cmake --install "$build" --prefix /usr > "$stage/install.log" 2>&1; then
    cat "$stage/install.log"; echo "FAIL: cmake --install"; exit 1
fi
grep -q "$stage" "$stage/install.log" || fail "the install did not honour DESTDIR"

id="$(basename "$(ls "$prefix"/share/applications/*.desktop 2>/dev/null | head -1)" .desktop)"
[[ -n "$id" ]] || fail "no desktop entry in share/applications"
content="$prefix/share/hollowpine-tables"
for path in bin/hollowpine-tables share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg \
            share/man/man6/hollowpine-tables.6.gz share/doc/hollowpine-tables/copyright \
            share/doc/hollowpine-tables/changelog.gz; do
    [[ -f "$prefix/$path" ]] || fail "missing $path"
done
[[ -x "$prefix/bin/hollowpine-tables" ]] || fail "the program is not executable"
[[ -x "$prefix/libexec/hollowpine-tables/hollowpine-tables-rasterize" ]] || fail "the SVG rasterizer is not installed"
# The installed game finds its installed rasterizer: every picture of the first screen draws.
XDG_CACHE_HOME="$stage/cache" "$prefix/bin/hollowpine-tables" --headless --frames 30 --data-dir "$stage/data" \
    > "$stage/run.log" 2>&1 || fail "the installed program ended with $?"
grep -q 'cannot load picture' "$stage/run.log" && fail "the installed program cannot draw: $(grep -m1 'cannot load picture' "$stage/run.log")"
find "$stage/cache" -name '*.pixels' 2>/dev/null | grep -q . || fail "the installed program drew no picture"
# The source content and the build's generated content, merged into one tree.
for folder in Configuration Strings Credits Art/koala Art/stars; do
    [[ -d "$content/$folder" ]] || fail "missing content folder $folder"
done
ls "$content"/Music/*.ogg > /dev/null 2>&1 || fail "no rendered music in the content"
ls "$content"/Audio/*.ogg > /dev/null 2>&1 || fail "no rendered sounds in the content"
ls "$content"/Music/*.json > /dev/null 2>&1 && fail "the note data of the music was installed"
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    if [[ ! -f "$icon" ]]; then fail "missing the ${size}px icon"; continue; fi
    # The width and height of a PNG are the big-endian words at bytes 16 and 20.
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
    [[ "$width" == "$size" && "$height" == "$size" ]] || fail "the ${size}px icon is ${width}x${height}"
done

# Every option of --help is in the manual page.
help="$("$prefix/bin/hollowpine-tables" --help)"
page="$(zcat "$prefix/share/man/man6/hollowpine-tables.6.gz" | sed 's/\\-/-/g')"
for option in $(grep -o -- '--[a-z-]*' <<< "$help" | sort -u); do
    grep -q -- "$option" <<< "$page" || fail "the manual page lacks $option"
done

run() { # description, expected status, command...
    local what="$1" want="$2"
    shift 2
    "$@" > "$stage/out" 2> "$stage/err"
    local got=$?
    if [[ $got -ne $want ]]; then
        fail "$what: exit $got, wanted $want"; cat "$stage/err"
    else
        echo "ok: $what"
    fi
}
# No build folder to fall back on: the installed program reads only its own content.
export HOME="$stage/home" XDG_DATA_HOME="$stage/home/data"
unset HOLLOWPINE_TABLES_CONTENT_DIR
run "the installed program" 0 "$prefix/bin/hollowpine-tables" --headless --frames 60
[[ -f "$XDG_DATA_HOME/hollowpine-tables/preferences.db" ]] || fail "no player data in \$XDG_DATA_HOME"
exec_line="$(sed -n 's/^Exec=//p' "$prefix/share/applications/$id.desktop")"
# shellcheck disable=SC2086 # the Exec line is split into words as a desktop does
run "the menu entry's Exec line from the PATH" 0 env PATH="$prefix/bin:$PATH" $exec_line --headless --frames 60

# A broken install: the content folder is gone.
cp -a "$root" "$stage/broken"
rm -rf "$stage/broken/usr/share/hollowpine-tables"
run "an install without its content" 1 "$stage/broken/usr/bin/hollowpine-tables" --headless --frames 60
grep -q "$stage/broken/usr/share/hollowpine-tables" "$stage/err" || fail "the error does not name the folder"
[[ "$(grep -c . "$stage/err")" -le 4 ]] || { fail "more than one short error"; cat "$stage/err"; }
mkdir -p "$stage/broken/usr/share/hollowpine-tables"
cp -a "$content/Configuration" "$content/Art" "$stage/broken/usr/share/hollowpine-tables/"
run "an install without its strings" 1 "$stage/broken/usr/bin/hollowpine-tables" --headless --frames 60
grep -q "no Strings folder" "$stage/err" || fail "the error does not say what is missing: $(cat "$stage/err")"

# The menu entry and the metainfo speak the languages of the string tables.
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
grep -qx 'Comment\[de\]=Lerne das Einmaleins mit dem Koala' "$desktop" || fail "the menu entry has no German comment"
grep -q '^GenericName\[uk\]=' "$desktop" || fail "the menu entry has no Ukrainian name"
[[ "$(grep -c '^Comment\[' "$desktop")" -ge 39 ]] || fail "the menu entry's comment is not in every language"
grep -q '<summary xml:lang="de">Lerne das Einmaleins mit dem Koala</summary>' "$metainfo" ||
    fail "the metainfo has no German summary"
grep -q '<p xml:lang="de">Hollowpine Tables bringt Kindern' "$metainfo" || fail "the metainfo has no German description"
grep -q '<li xml:lang="ar">' "$metainfo" || fail "the metainfo's features are not in Arabic"
if command -v desktop-file-validate > /dev/null; then
    run "desktop-file-validate" 0 desktop-file-validate "$prefix/share/applications/$id.desktop"
else
    echo "SKIP: desktop-file-validate is not installed (desktop-file-utils); the desktop entry is not validated"
fi
if command -v appstreamcli > /dev/null; then
    run "appstreamcli validate" 0 appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
else
    echo "SKIP: appstreamcli is not installed (appstream); the metainfo is not validated"
fi

[[ $failures -eq 0 ]] || { echo "$failures failure(s)"; exit 1; }
echo "all install checks passed"
