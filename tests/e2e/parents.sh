#!/usr/bin/env bash
# A parent's walk through the parents' section: the tables dialog with its reset
# question declined, the own choice of numbers emptied and left with the back key, the
# contact question declined; the section is still there at the end, and the tables
# stayed the same (the stored mode is untouched).
# Usage: parents.sh GAME
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cat > "$work/walk.txt" <<'STEPS'
expect-scene Parents
expect-text For parents
tap-label Tables
expect-text Which tables?
wait 0.5
tap ModalDialog/GameModeDialog/Content/Panel/ModeUpTo10
tap-label OK
expect-text Start again?
wait 0.5
tap-label Cancel
wait 1
tap-label My numbers
expect-text Choose the numbers
wait 0.5
tap ModalDialog/CustomModeDialog/Content/Panel/FirstNumbers/ClearAll
back
wait 1
tap-label Write to us
expect-text Write to us?
wait 0.5
back
wait 1
expect-scene Parents
screenshot end
STEPS

if ! "$game" --headless --seed 2 --scene Parents --data-dir "$work/data" --screenshot-dir "$work" \
    --automation "$work/walk.txt"; then
    echo "parents.sh: the walk through the parents' section failed" >&2
    exit 1
fi
[[ -s "$work/end.png" ]] || { echo "parents.sh: no picture of the end of the walk" >&2; exit 1; }
mode="$(python3 -c "import sqlite3,sys; r=sqlite3.connect(sys.argv[1]).execute(\"select * from preferences where key='GameState.GameMode'\").fetchall(); print(r)" "$work/data/preferences.db")"
if [[ "$mode" == *x10* ]]; then
    echo "parents.sh: declining the reset still changed the tables: $mode" >&2
    exit 1
fi
echo "parents.sh: ok"
