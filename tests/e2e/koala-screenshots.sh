#!/usr/bin/env bash
# The koala's pictures for docs/screenshots, taken from the game in a real window under
# Xvfb: four outfits bought in the wardrobe and worn on the title, eight frames of the
# walk along the map's road after level 1.2, and the opening of a level where the koala
# walks in and waves to the place's friend. Needs xvfb-run and ImageMagick's convert.
# Usage: koala-screenshots.sh GAME OUTPUT_FOLDER
set -u
game="$1"
out="$2"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
mkdir -p "$out" "$work/shots"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

window() { # data folder, script, extra arguments...
    local data="$1" script="$2"
    shift 2
    xvfb-run -a -s "-screen 0 1920x1080x24" timeout 300 "$game" --seed 2 --data-dir "$data" \
        --screenshot-dir "$work/shots" --automation "$script" "$@" > "$work/out" 2> "$work/err" ||
        { fail "$script (exit $?)"; grep -v '^\[info\]' "$work/err" | tail -5; }
}

cat > "$work/coins.json" <<JSON
{
  "#hollowpine-tables-player-data": {"encrypted": ["player_state"], "format": "hollowpine-tables-player-data", "version": 1},
  "player_state": "{\"Gold\":200,\"PurchasedItems\":[],\"OpenedItems\":[]}"
}
JSON

# One outfit: how many times "next" is pressed in each tab before buying (0: left bare).
outfit() { # name, hat, glasses, body, hammer
    local name="$1" steps=("$2" "$3" "$4" "$5") tabs=(hat accessories body hammer)
    {
        echo "expect-scene Map"
        echo "tap MapCanvas/InventoryButton"
        echo "expect-scene Inventory"
        for i in 0 1 2 3; do
            (( steps[i] == 0 )) && continue
            echo "tap InventoryCanvas/Tabs/${tabs[i]}"
            for _ in $(seq 1 "${steps[i]}"); do echo "tap InventoryCanvas/NextButton"; done
            echo "tap InventoryCanvas/ActionButton"
            echo "wait 0.3"
        done
        echo "back"
        echo "expect-scene Map"
        echo "back"
        echo "expect-scene Title"
        echo "wait 1.5"
        echo "screenshot outfit-$name"
        echo "quit"
    } > "$work/$name.txt"
    "$game" --data-dir "$work/$name" --import-data "$work/coins.json" > /dev/null 2>&1 || fail "import for $name"
    window "$work/$name" "$work/$name.txt" --scene Map
}
outfit top-hat 3 1 1 1
outfit cap 1 2 2 0
outfit sun-hat 2 3 0 0
outfit graduation 5 1 2 1
# The title's koala stands left of the middle; each crop is one koala.
crops=()
for name in top-hat cap sun-hat graduation; do
    shot="$work/shots/outfit-$name.png"
    [[ -f "$shot" ]] || { fail "no picture of the outfit $name"; continue; }
    read -r w h < <(identify -format '%w %h\n' "$shot")
    convert "$shot" -crop "$((w * 24 / 100))x$((h * 70 / 100))+$((w * 11 / 100))+$((h * 28 / 100))" +repage \
        "$work/crop-$name.png"
    crops+=("$work/crop-$name.png")
done
(( ${#crops[@]} == 4 )) && convert "${crops[@]}" +append "$out/koala-outfits.png"

# The walk after a first win: eight frames, 0.15 s apart, of the road from point 1 to 3.
{
    sed -n '/^expect-scene Level1.2/,/CandyButton/p' "$here/play-level-1.2.txt" | grep -v '^#'
    echo "expect-scene Map"
    for i in 1 2 3 4 5 6 7 8; do
        echo "screenshot walk-$i"
        echo "wait 0.15"
    done
    echo "quit"
} > "$work/walk.txt"
window "$work/walk" "$work/walk.txt" --level 1.2
frames=()
for i in 1 2 3 4 5 6 7 8; do
    shot="$work/shots/walk-$i.png"
    [[ -f "$shot" ]] || { fail "no frame $i of the walk"; continue; }
    read -r w h < <(identify -format '%w %h\n' "$shot")
    convert "$shot" -crop "$((w * 42 / 100))x$((h * 50 / 100))+$((w * 6 / 100))+$((h * 36 / 100))" +repage \
        "$work/frame-$i.png"
    frames+=("$work/frame-$i.png")
done
if (( ${#frames[@]} == 8 )); then
    convert "${frames[@]:0:4}" +append "$work/row1.png"
    convert "${frames[@]:4:4}" +append "$work/row2.png"
    convert "$work/row1.png" "$work/row2.png" -append "$out/map-walk-strip.png"
fi

# A level's opening: the koala has walked in and waves; the friend waves back.
cat > "$work/cutscene.txt" <<SCRIPT
expect-scene Level2.1
wait 1.9
screenshot cutscene-koala-friend
quit
SCRIPT
window "$work/cutscene" "$work/cutscene.txt" --level 2.1
cp "$work/shots/cutscene-koala-friend.png" "$out/" 2> /dev/null || fail "no picture of the cut-scene"

exit $((failures > 0))
