#!/usr/bin/env bash
# Prizes of the gum-ball machines through the real program: a child plays the last level
# of the forest, turns the friend's gum-ball machine after the photo and wins the crown,
# which the koala wears at once, in the level and then on the map; the exported data
# holds it found and worn, and no coin was taken for it. A machine left unturned gives
# nothing. The river's prize, a magic wand of 30 coins, is worn as soon as it is won and
# the wardrobe still asks its price: with too few coins it says how many are missing,
# with enough the child buys it and it stays worn.
# Usage: gumball.sh GAME [SCREENSHOT_FOLDER]
set -u
game="$1"
shots="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
journey_seed=5
. "$here/journey.sh"
# The exported purse and what is worn: "gold found bought hat hammer".
purse() { # data folder
    rm -f "$work/export.json"
    "$game" --export-data "$work/export.json" --data-dir "$1" > /dev/null 2>&1 || fail "export of $1"
    python3 - "$work/export.json" <<'PY'
import json, sys
exported = json.load(open(sys.argv[1]))
state = exported.get("player_state")
state = json.loads(state) if isinstance(state, str) else (state or {})
print(state.get("Gold", 0), ",".join(state.get("OpenedItems", [])) or "-", ",".join(state.get("PurchasedItems", [])) or "-",
      exported.get("inventory_hat_selected_item", "-"), exported.get("inventory_hammer_selected_item", "-"))
PY
}
# How many pixels of the crown's gold lie in a box of a screenshot.
gold_pixels() { # png, left, top, right, bottom
    python3 "$here/png_pixels.py" "$@" gold
}
mkdir -p "$work/shots"

# Level 1.7 with --seed 5 on a new player: one task, then two on the keypad, the photo,
# and the forest friend's gum-ball machine.
to_machine="tap-label Continue
answer correct
tap LevelCanvas/Stages/Actions/Action1/Candy/CandyButton
answer correct
answer correct
tap LevelCanvas/Stages/Actions/Action2/Candy/CandyButton
tap LevelCanvas/Stages/Photo/ContinueButton
expect-text Tap the gum-ball machine: it has a present for you!"

unturned="$work/unturned"
run "the machine shown and left unturned" "$unturned" "$(script unturned "$to_machine
wait 1
quit")" --level 1.7
read -r paid found bought hat hammer < <(purse "$unturned")
[[ "$found" == "-" && "$hat" == "-" ]] || fail "an unturned machine gave '$found', the koala wears '$hat'"

won="$work/won"
run "the crown won from the forest's machine" "$won" "$(script won "$to_machine
wait 1
screenshot level-bare
tap LevelCanvas/Stages/GumBall/Machine
wait 1.2
screenshot level-prize
wait 2.4
screenshot level-crown
expect-scene Map
wait 1.5
screenshot map-crown
quit")" --level 1.7
read -r gold found bought hat hammer < <(purse "$won")
[[ "$found" == "hat_crown" ]] || fail "the exported found items are '$found'"
[[ "$hat" == "hat_crown" ]] || fail "the exported worn hat is '$hat'"
[[ "$bought" == "-" ]] || fail "the prize counts as bought: '$bought'"
(( gold == paid )) || fail "the purse holds $gold coins, the level paid $paid: the prize took coins"
# The koala's head in the level (1280 x 720: it stands at the left) and on the map of the
# river, where it waits on the first point.
bare=$(gold_pixels "$work/shots/level-bare.png" 70 330 230 460)
crowned=$(gold_pixels "$work/shots/level-crown.png" 70 330 230 460)
(( bare < 20 && crowned > 400 )) || fail "the level's koala shows no crown (gold pixels: $bare before, $crowned after)"
on_map=$(gold_pixels "$work/shots/map-crown.png" 170 330 260 410)
(( on_map > 100 )) || fail "the map's koala shows no crown ($on_map gold pixels)"
echo "ok: the koala wears the crown in the level ($crowned gold pixels, $bare before) and on the map ($on_map)"
[[ -n "$shots" ]] && cp "$work/shots/level-prize.png" "$work/shots/level-crown.png" "$work/shots/map-crown.png" "$shots/" 2>/dev/null

# Level 2.6 with --seed 5 on a new player: one task, two, three, the photo, the river's machine.
to_wand="tap-label Continue
answer correct
tap LevelCanvas/Stages/Actions/Action1/Candy/CandyButton
answer correct
answer correct
tap LevelCanvas/Stages/Actions/Action2/Candy/CandyButton
answer correct
answer correct
answer correct
tap LevelCanvas/Stages/Actions/Action3/Candy/CandyButton
tap LevelCanvas/Stages/Photo/ContinueButton
expect-text Tap the gum-ball machine: it has a present for you!
tap LevelCanvas/Stages/GumBall/Machine
expect-scene Map
quit"
wardrobe="expect-scene Map
tap MapCanvas/InventoryButton
expect-scene Inventory
tap InventoryCanvas/Tabs/hammer"

poor="$work/poor"
run "the wand won with the coins of one level" "$poor" "$(script poor-wand "$to_wand")" --level 2.6
read -r gold found bought hat hammer < <(purse "$poor")
[[ "$found" == "hammer_magic_wand" && "$hammer" == "hammer_magic_wand" && "$bought" == "-" ]] ||
    fail "the wand is found '$found', worn '$hammer', bought '$bought'"
if (( gold < 30 )); then
    run "the worn wand still asks its price: $((30 - gold)) coins missing" "$poor" "$(script poor-wardrobe "$wardrobe
expect-text Coins missing: $((30 - gold))
quit")" --scene Map
else
    fail "one level paid $gold coins, enough for the wand"
fi

rich="$work/rich"
cat > "$work/coins.json" <<JSON
{
  "#hollowpine-tables-player-data": {"encrypted": ["player_state"], "format": "hollowpine-tables-player-data", "version": 1},
  "player_state": "{\"Gold\":40,\"PurchasedItems\":[],\"OpenedItems\":[]}"
}
JSON
"$game" --data-dir "$rich" --import-data "$work/coins.json" > /dev/null 2>&1 || fail "import of 40 coins"
run "the wand won with 40 coins in the purse" "$rich" "$(script rich-wand "$to_wand")" --level 2.6
read -r before found bought hat hammer < <(purse "$rich")
[[ "$hammer" == "hammer_magic_wand" && "$bought" == "-" ]] || fail "the won wand is worn '$hammer', bought '$bought'"
run "the worn wand is offered for 30 coins and bought" "$rich" "$(script rich-wardrobe "$wardrobe
expect-text Buy for 30
screenshot wardrobe-wand
tap InventoryCanvas/ActionButton
expect-text Take off
quit")" --scene Map
read -r after found bought hat hammer < <(purse "$rich")
[[ "$bought" == "hammer_magic_wand" && "$hammer" == "hammer_magic_wand" ]] || fail "after buying: bought '$bought', worn '$hammer'"
(( after == before - 30 )) || fail "the purse holds $after coins after paying 30 of $before"
[[ -n "$shots" ]] && cp "$work/shots/wardrobe-wand.png" "$shots/" 2>/dev/null

exit $((failures > 0))
