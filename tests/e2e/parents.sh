#!/usr/bin/env bash
# A parent's walk through the parents' section, asked for on the command line: the gate
# refuses this year as a year of birth and lets 1980 in; the tables dialog with its reset
# question declined, the own choice of numbers emptied and left with the back key, the
# privacy notice read (nothing is sent: no service is set up, and no contact address,
# so no "Write to us" button); the section is still there at the end, and the tables
# stayed the same (the stored mode is untouched). The back key closes the statistics and
# the open language list before it leaves the section (a tap on a button they covered
# shows they closed). Then a second walk changes the tables
# to those up to 10 and accepts starting again: the exported data has the new mode and
# the progress back at the first level.
# Usage: parents.sh GAME
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Types a year on the gate's keys.
year_steps() {
    local year="$1" i
    for ((i = 0; i < ${#year}; i++)); do
        echo "tap ProtectedSceneGuard/ParentGate/Content/Panel/Digit${year:i:1}"
    done
}
{
    echo "expect-scene Title"
    echo "expect-text For grown-ups"
    echo "wait 0.5"
    year_steps "$(date +%Y)"
    echo "wait 1.5"
    echo "expect-scene Title"
    echo "expect-text For grown-ups"
    year_steps 1980
} > "$work/gate.txt"

{ cat "$work/gate.txt"; cat <<'STEPS'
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
tap ParentsCanvas/HelpPanel/PrivacyButton
expect-text Privacy
wait 0.5
screenshot privacy
tap ModalDialog/PrivacyNotice/Content/Panel/OkButton
wait 1
expect-scene Parents
tap ParentsCanvas/HelpPanel/StatisticsButton
expect-text-at StatisticsView/TitlePanel/Title Answer statistics
wait 0.5
back
wait 0.5
expect-scene Parents
tap ParentsCanvas/HelpPanel/StatisticsButton
wait 0.5
tap StatisticsView/CloseButton
wait 0.5
tap ParentsCanvas/GamePanel/LanguageMenu
wait 0.5
back
wait 0.5
expect-scene Parents
tap ParentsCanvas/GamePanel/LanguageMenu
wait 0.5
back
wait 0.5
expect-scene Parents
screenshot end
STEPS
} > "$work/walk.txt"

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
# A child part of the way, then a parent who changes the tables and starts again.
cat > "$work/progressed.json" <<'JSON'
{
  "#hollowpine-tables-player-data": {"encrypted": ["levels_progress"],
                                      "format": "hollowpine-tables-player-data", "version": 1},
  "levels_progress": "{\"activeLevelId\":3,\"activeSectionId\":2,\"previousActiveSectionId\":2,\"previuosActiveLevelId\":2}"
}
JSON
"$game" --data-dir "$work/changed" --import-data "$work/progressed.json" >/dev/null || exit 1
{ cat "$work/gate.txt"; cat <<'STEPS'
expect-scene Parents
tap-label Tables
expect-text Which tables?
wait 0.5
tap ModalDialog/GameModeDialog/Content/Panel/ModeUpTo10
tap-label OK
expect-text Start again?
wait 0.5
tap-label Start again
wait 1
expect-scene Parents
quit
STEPS
} > "$work/change.txt"
if ! "$game" --headless --seed 2 --scene Parents --data-dir "$work/changed" --automation "$work/change.txt"; then
    echo "parents.sh: the change of the tables failed" >&2
    exit 1
fi
"$game" --data-dir "$work/changed" --export-data "$work/changed.json" >/dev/null || exit 1
if ! python3 - "$work/changed.json" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
mode = data.get("GameState.GameMode")
progress = json.loads(data.get("levels_progress", "{}"))
ok = mode == "x10" and progress.get("activeSectionId", 1) == 1 and progress.get("activeLevelId", 1) == 1
print("parents.sh: exported mode %r, progress %r" % (mode, progress))
sys.exit(0 if ok else 1)
PY
then
    echo "parents.sh: the new tables or the fresh start did not reach the stored data" >&2
    exit 1
fi
echo "parents.sh: ok"
