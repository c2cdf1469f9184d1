#!/usr/bin/env bash
# The map through the real program: a first start shows the first place with its first
# point to play, a locked point only wobbles, the active one opens its level; the album
# opens and the back key returns; after playing level 1.2 from a first start the koala walks from 1.1 to 1.3 once
# (the progress then forgets the level it came from); a later place opens on its own
# section; a progress the tables up to 10 do not have still shows a playable map.
# Writes the map's screenshots when given a folder.
# Usage: map.sh GAME [SCREENSHOT_FOLDER]
set -u
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
shots="${2:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() { # description, data folder, script text, extra arguments...
    local what="$1" data="$2" script="$3"
    shift 3
    printf '%s\n' "$script" > "$work/script.txt"
    if timeout 120 "$game" --headless --seed 2 --data-dir "$data" --screenshot-dir "$work/shots" \
        --automation "$work/script.txt" "$@" > "$work/out" 2> "$work/err"; then
        echo "ok: $what"
    else
        fail "$what (exit $?)"; grep -v '^\[info\]' "$work/err" | tail -5
    fi
}
keep() { # screenshot name
    [[ -n "$shots" && -f "$work/shots/$1.png" ]] && cp "$work/shots/$1.png" "$shots/$1.png"
}
progress() { # data folder -> "active previous" as S.L S.L
    rm -f "$work/export.json"
    "$game" --export-data "$work/export.json" --data-dir "$1" > /dev/null 2>&1
    python3 -c "
import json, sys
p = json.loads(json.load(open(sys.argv[1]))['levels_progress'])
print('%d.%d %d.%d' % (p['activeSectionId'], p['activeLevelId'], p['previousActiveSectionId'], p['previuosActiveLevelId']))
" "$work/export.json"
}
import_progress() { # data folder, levels_progress JSON, game mode
    cat > "$work/import.json" <<JSON
{
  "#hollowpine-tables-player-data": {"encrypted": ["levels_progress"], "format": "hollowpine-tables-player-data", "version": 1},
  "levels_progress": $(python3 -c 'import json,sys; print(json.dumps(sys.argv[1]))' "$2"),
  "GameState.GameMode": "$3"
}
JSON
    "$game" --data-dir "$1" --import-data "$work/import.json" > /dev/null 2>&1 || fail "import of $2"
}
mkdir -p "$work/shots"

first="$work/first"
run "a first start opens the map on the first place; a locked point keeps the map" "$first" "expect-scene Map
expect-text The eucalyptus forest
wait 1
screenshot map-first-start
tap MapCanvas/Sections/Section1/Points/Point4
wait 1
expect-scene Map
tap MapCanvas/Sections/Section1/Points/Point1
expect-scene Level1.1
quit" --scene Map
keep map-first-start

run "the album opens from the map and the back key returns" "$work/album" "expect-scene Map
tap-label Photos
expect-scene PhotoAlbum
expect-text Finish a place to get its photo!
back
expect-scene Map
quit" --scene Map

played="$work/played"
run "level 1.2 played to its end" "$played" "$(cat "$here/play-level-1.2.txt")" --level 1.2
[[ "$(progress "$played")" == "1.3 1.1" ]] || fail "after level 1.2 (started at 1.1) the progress is $(progress "$played")"
run "the koala walks to 1.3 once" "$played" "expect-scene Map
wait-frames 16
screenshot map-walk-after-1.2
wait 1
quit" --scene Map
keep map-walk-after-1.2
[[ "$(progress "$played")" == "1.3 1.3" ]] || fail "the walk is not remembered: $(progress "$played")"

later="$work/later"
import_progress "$later" '{"activeSectionId":6,"activeLevelId":4,"previousActiveSectionId":6,"previuosActiveLevelId":4}' x12
run "a later place opens on its own section" "$later" "expect-scene Map
expect-text The mountains
wait 1
screenshot map-later-place
quit" --scene Map
keep map-later-place

clamped="$work/clamped"
import_progress "$clamped" '{"activeSectionId":12,"activeLevelId":3,"previousActiveSectionId":12,"previuosActiveLevelId":2}' x10
run "progress past the tables up to 10 shows their last place, playable" "$clamped" "expect-scene Map
expect-text The rainforest
wait 1
tap MapCanvas/Sections/Section10/Points/Point6
expect-scene Level10.6
quit" --scene Map
grep -q 'lies outside this game' "$clamped/"*.log 2>/dev/null || fail "no warning about the stored progress"

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "all map checks passed"
