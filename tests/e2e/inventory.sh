#!/usr/bin/env bash
# The wardrobe through the real program: from a first start, the coins of two played
# levels buy the cap, the koala puts it on, the exported data holds the purchase, the
# coins paid and the worn cap, and the map's koala is seen wearing it; with too few
# coins the buy button cannot be pressed and nothing changes; the game killed at random
# moments of a purchase leaves either the cap bought and paid for, or neither; the data
# moved to another folder by an export and an import still wears the cap.
# Usage: inventory.sh GAME [SCREENSHOT_FOLDER]
set -u
game="$1"
shots="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
journey_seed=2
. "$here/journey.sh"
export_data() { # data folder
    rm -f "$work/export.json"
    "$game" --export-data "$work/export.json" --data-dir "$1" > /dev/null 2>&1 || fail "export of $1"
}
# Reads the exported purse and the worn hat: prints "gold bought... worn".
purse() {
    python3 - "$work/export.json" <<'PY'
import json, sys
exported = json.load(open(sys.argv[1]))
state = exported.get("player_state")
state = json.loads(state) if isinstance(state, str) else (state or {})
print(state.get("Gold", 0), ",".join(state.get("PurchasedItems", [])) or "-",
      exported.get("inventory_hat_selected_item", "-"))
PY
}
# How many pixels of the cap's blues lie in a box of a screenshot (the map's koala).
cap_pixels() { # png, left, top, right, bottom
    python3 "$here/png_pixels.py" "$@" blue
}
mkdir -p "$work/shots"

data="$work/player"
run "level 1.2 played from a first start" "$data" "$here/play-level-1.2.txt" --level 1.2
run "level 1.4 played" "$data" "$here/play-level-1.4.txt" --level 1.4
export_data "$data"
read -r gold bought worn < <(purse)
[[ "$bought" == "-" && "$worn" == "-" ]] || fail "something was bought or worn before the wardrobe: $bought $worn"
(( gold >= 4 )) || fail "the two levels paid $gold coins, fewer than the cap's 4"

run "the map shows the bare koala" "$data" "$(script bare "expect-scene Map
wait 1
screenshot map-bare
quit")" --scene Map
run "the cap bought with the coins of the two levels and put on" "$data" "$(script buy "expect-scene Map
tap MapCanvas/InventoryButton
expect-scene Inventory
tap InventoryCanvas/Tabs/hat
tap InventoryCanvas/NextButton
expect-text Buy for 4
tap InventoryCanvas/ActionButton
expect-text Take off
wait 1
screenshot wardrobe-cap
back
expect-scene Map
wait 1
screenshot map-cap
quit")" --scene Map
export_data "$data"
read -r after bought worn < <(purse)
[[ "$bought" == "hat_cap" ]] || fail "the exported purchases are '$bought'"
(( after == gold - 4 )) || fail "the purse holds $after coins after paying 4 of $gold"
[[ "$worn" == "hat_cap" ]] || fail "the exported worn hat is '$worn'"
# After 1.4 the koala stands on point 5 of the first place; its head is in this box of
# the 1280 x 720 shot.
bare=$(cap_pixels "$work/shots/map-bare.png" 830 280 960 450)
capped=$(cap_pixels "$work/shots/map-cap.png" 830 280 960 450)
(( bare < 20 && capped > 300 )) || fail "the map's koala shows no cap (blue pixels: $bare bare, $capped with the cap)"
[[ -n "$shots" ]] && cp "$work/shots/map-cap.png" "$work/shots/wardrobe-cap.png" "$shots/" 2>/dev/null

# A parent moves the child's data to a new computer: the export imported into an empty
# folder gives back the coins, the purchase and the worn cap, and the map's koala there
# wears it.
moved="$work/moved"
cp "$work/export.json" "$work/moving.json"
"$game" --data-dir "$moved" --import-data "$work/moving.json" > "$work/out" 2>&1 || fail "import on the new computer"
grep -q "cannot put on" "$work/out" && fail "the import left a worn item out: $(cat "$work/out")"
export_data "$moved"
read -r gold bought worn < <(purse)
[[ "$gold" == "$after" && "$bought" == "hat_cap" && "$worn" == "hat_cap" ]] ||
    fail "the moved data holds $gold coins, '$bought' bought and '$worn' worn"
run "the moved koala on the map" "$moved" "$(script moved "expect-scene Map
wait 1
screenshot map-moved
quit")" --scene Map
moved_cap=$(cap_pixels "$work/shots/map-moved.png" 830 280 960 450)
(( moved_cap > 300 )) || fail "the moved koala shows no cap (blue pixels: $moved_cap)"

poor="$work/poor"
if timeout 120 "$game" --headless --seed 2 --data-dir "$poor" --scene Map --automation "$(script poor "expect-scene Map
tap MapCanvas/InventoryButton
expect-scene Inventory
tap InventoryCanvas/Tabs/hat
tap InventoryCanvas/NextButton
expect-text Coins missing: 4
tap InventoryCanvas/ActionButton
quit")" > "$work/out" 2> "$work/err"; then
    fail "the buy button took a tap with no coins"
elif grep -q "ActionButton' is not interactable" "$work/err"; then
    echo "ok: with no coins the buy button says 4 are missing and takes no tap"
else
    fail "the purchase with too few coins went wrong another way"; grep -v '^\[info\]' "$work/err" | tail -3
fi
export_data "$poor"
read -r gold bought worn < <(purse)
[[ "$gold" == 0 && "$bought" == "-" && "$worn" == "-" ]] || fail "a refused purchase changed the data: $gold $bought $worn"

# Kills during a purchase: each run starts from 10 coins and buys the cap; whatever moment
# the kill comes, the cap is either bought with its 4 coins paid or not bought at all.
cat > "$work/coins.json" <<JSON
{
  "#hollowpine-tables-player-data": {"encrypted": ["player_state"], "format": "hollowpine-tables-player-data", "version": 1},
  "player_state": "{\"Gold\":10,\"PurchasedItems\":[],\"OpenedItems\":[]}"
}
JSON
buying="$(script buying "expect-scene Map
tap MapCanvas/InventoryButton
expect-scene Inventory
tap InventoryCanvas/Tabs/hat
tap InventoryCanvas/NextButton
tap InventoryCanvas/ActionButton
expect-text Take off
quit")"
seed="${INVENTORY_KILL_SEED:-$(( $(date +%s) % 32768 ))}"
RANDOM=$seed
echo "kill moments drawn with INVENTORY_KILL_SEED=$seed"
kills=0 consistent=0
for i in $(seq 1 20); do
    killed="$work/killed$i"
    "$game" --data-dir "$killed" --import-data "$work/coins.json" > /dev/null 2>&1 || { fail "import of 10 coins"; break; }
    "$game" --headless --seed 2 --data-dir "$killed" --scene Map --automation "$buying" > /dev/null 2>&1 &
    pid=$!
    # Somewhere from the start to a little after the purchase (a headless run of this
    # script takes about a quarter of a second).
    sleep "0.$(printf '%03d' $(( RANDOM % 320 )))"
    kill -KILL "$pid" 2> /dev/null && kills=$((kills + 1))
    wait "$pid" 2> /dev/null
    export_data "$killed"
    read -r gold bought worn < <(purse)
    if [[ ("$gold" == 10 && "$bought" == "-") || ("$gold" == 6 && "$bought" == "hat_cap") ]]; then
        consistent=$((consistent + 1))
    else
        fail "run $i left $gold coins with '$bought' bought"
    fi
    [[ "$worn" == "-" || "$bought" == "hat_cap" ]] || fail "run $i wears '$worn' without having bought it"
done
echo "ok: $consistent of 20 runs ($kills killed) left the purchase whole or undone"

exit $((failures > 0))
