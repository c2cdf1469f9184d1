#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots/languages: the map, a task with its options,
# the explanation of a missed task and the keypad, in Arabic (with Eastern Arabic digits),
# Hebrew, Thai, Vietnamese, Japanese, Simplified and Traditional Chinese and German.
# Usage: language-screenshots.sh GAME [OUTPUT_FOLDER]   (default: docs/screenshots/languages)
set -u
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="${2:-$here/../../docs/screenshots/languages}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$out"
failures=0

# A player who chose Eastern Arabic digits, as an export of the player's data.
cat > "$work/eastern-digits.json" <<'JSON'
{
  "#hollowpine-tables-player-data": {"encrypted": [], "format": "hollowpine-tables-player-data", "version": 1},
  "GameState.NumbersFormat": "EastArabic"
}
JSON
cat > "$work/choice.txt" <<'EOF2'
expect-scene Level1.2
tap LevelCanvas/Stages/Intro/ContinueButton
tap LevelCanvas/Stages/Tutorial/ContinueButton
answer correct
wait 2
screenshot task
answer wrong
wait 4
screenshot explanation
quit
EOF2
cat > "$work/map.txt" <<'EOF2'
expect-scene Map
wait 2
screenshot map
quit
EOF2
cat > "$work/keypad.txt" <<'EOF2'
expect-scene Level1.6
tap LevelCanvas/Stages/Intro/ContinueButton
wait 3
answer correct
wait 2
screenshot keypad
quit
EOF2

for language in ar he th vi ja zh-Hans zh-Hant de; do
    data="$work/data-$language"
    shots="$work/shots-$language"
    if [ "$language" = ar ]; then
        "$game" --data-dir "$data" --import-data "$work/eastern-digits.json" >/dev/null || failures=$((failures + 1))
    fi
    for run in "--scene Map map" "--level 1.2 choice" "--level 1.6 keypad"; do
        set -- $run
        if ! "$game" --headless --seed 2 --language "$language" --data-dir "$data" "$1" "$2" \
            --screenshot-dir "$shots" --automation "$work/$3.txt" >"$work/log" 2>&1; then
            echo "language-screenshots: $language $1 $2 failed:" >&2
            tail -5 "$work/log" >&2
            failures=$((failures + 1))
        fi
    done
    for shot in map task explanation keypad; do
        [ -f "$shots/$shot.png" ] && cp "$shots/$shot.png" "$out/$language-$shot.png"
    done
done
exit $((failures > 0))
