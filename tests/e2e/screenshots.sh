#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots through automation, one for every screen of
# the game: the level list (part of the way through), loading, the cut-scene, the
# tutorial, the choice panel (also with a digit typed on the keyboard) and the reward of
# a right answer, both keypads, the explanation of each kind of fact (0, 1, 10, 11 and
# any other), the candy and its coins, the celebration, the photo, the gum-ball machine's
# prize, the credits and the gallery; the parents' section, its statistics (two tabs and
# the heat map), the child's progress grid and the credits in English and Arabic. (The
# gallery at the canvas's own 1920 x 1080 comes from the readability test:
# HP_SCREEN_PICTURES=folder.)
# Usage: screenshots.sh GAME [OUTPUT_FOLDER]   (default: docs/screenshots)
set -u
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
out="${2:-$here/../../docs/screenshots}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$out"
failures=0

# A child at level 2.3 with 14 coins, as an export of the player's data.
cat > "$work/progressed.json" <<'JSON'
{
  "#hollowpine-tables-player-data": {"encrypted": ["levels_progress", "player_state"],
                                      "format": "hollowpine-tables-player-data", "version": 1},
  "levels_progress": "{\"activeLevelId\":3,\"activeSectionId\":2,\"previousActiveSectionId\":2,\"previuosActiveLevelId\":2}",
  "player_state": "{\"Gold\":14,\"OpenedItems\":[],\"PurchasedItems\":[]}"
}
JSON
# A child who has answered the tables up to 7 x 9, with a miss here and there.
python3 - "$work/history.json" <<'PY'
import json, sys
items = []
for a in range(13):
    for b in range(13):
        missed = (a * b) % 5 == 3
        items.append({"numberOfCorrectAnswers": 3 + (a + b) % 5, "numberOfMarkedAnswers": 0,
                      "numberOfErrors": 1 + (a * b) % 3 if missed else 0, "lastAnswerWasCorrect": not missed,
                      "numberOfCorrectAnswersInRow": 0 if missed else 2,
                      "lastAnswerDate": {"_dateTime": "01/0%d/2027 0%d:%02d:00" % (1 + (a + b) % 2, 7 + b % 2, (a * 7 + b) % 60)}}
                     if a <= 7 and b <= 9 else None)
json.dump({"#hollowpine-tables-player-data": {"encrypted": [], "format": "hollowpine-tables-player-data", "version": 1},
           "Statistics": json.dumps({"answersHistory": items})}, open(sys.argv[1], "w"))
PY

# A name ending in -ar is taken in Arabic (with Western digits), any other in English.
shoot() { # name, level (or scene name), setup (none|new-keypad|progressed|history), script lines...
    local name="$1" level="$2" setup="$3"
    local start=(--level "$level")
    [[ "$level" =~ ^[A-Za-z] ]] && start=(--scene "$level")
    shift 3
    local data="$work/$name"
    mkdir -p "$data"
    if [[ "$setup" == new-keypad ]]; then
        "$game" --headless --frames 1 --data-dir "$data" > /dev/null 2>&1
        python3 -c "import sqlite3,sys; db=sqlite3.connect(sys.argv[1]); db.execute(\"insert or replace into preferences values ('Settings.UseNewKeyboard', 0, 1, null, null)\"); db.commit()" "$data/preferences.db"
    elif [[ "$setup" == progressed || "$setup" == history ]]; then
        "$game" --data-dir "$data" --import-data "$work/$setup.json" > /dev/null 2>&1
    fi
    local language=(--language en)
    [[ "$name" == *-ar ]] && language=(--language ar)
    printf '%s\n' "$@" > "$work/$name.txt"
    if timeout 300 "$game" --headless --seed 5 "${start[@]}" "${language[@]}" --data-dir "$data" --screenshot-dir "$out" \
        --automation "$work/$name.txt" > "$work/$name.out" 2> "$work/$name.err"; then
        echo "ok: $name"
    else
        echo "FAIL: $name"; grep -v '^\[info\]' "$work/$name.err" | tail -3; failures=$((failures + 1))
    fi
}

intro=("tap-label Continue")
tutorial=("tap-label Continue" "tap-label Let's go")
# After a wrong answer: the shake (1 s), the pause (1.5 s) and the whole explanation.
explained=("answer wrong" "wait 8.5")
# The eight tasks of level 1.2 with --seed 5, all answered rightly.
eight=("answer correct" "answer correct" "answer correct" "answer correct"
       "answer correct" "answer correct" "answer correct" "answer correct")
candy="tap LevelCanvas/Stages/Actions/Action1/Candy/CandyButton"

shoot level-list LevelList progressed "wait 1" "screenshot level-list" "quit"
shoot loading LevelList progressed "wait 1" "tap-label 2.3" "wait-frames 3" "screenshot loading" "quit"
shoot cutscene 1.2 none "wait 2" "screenshot cutscene" "quit"
shoot tutorial 1.2 none "${intro[@]}" "wait 3" "screenshot tutorial" "quit"
# A right answer stays in the task line for a second; then the next task is written out.
shoot choice-panel 1.2 none "${tutorial[@]}" "answer correct" "wait 2.5" "screenshot choice-panel" "quit"
# A keyboard's 1 for 0 x 1: the numbers it begins light up until it is whole.
shoot choice-typed 1.2 none "${tutorial[@]}" "wait 2.5" "type 1" "wait 0.3" "screenshot choice-typed" "quit"
shoot choice-right 1.2 none "${tutorial[@]}" "answer correct" "wait-frames 9" "screenshot choice-right" "quit"
shoot keypad 1.6 none "${intro[@]}" "wait 2" "tap-label 4" "wait 0.5" "screenshot keypad" "quit"
shoot keypad-new 1.6 new-keypad "${intro[@]}" "wait 2" "tap-label 4" "wait 0.5" "screenshot keypad-new" "quit"
shoot explanation-zero 1.2 none "${tutorial[@]}" "${explained[@]}" "screenshot explanation-zero" "quit"
shoot explanation-one 1.3 none "${tutorial[@]}" "${explained[@]}" "screenshot explanation-one" "quit"
shoot explanation-ten 1.4 none "${tutorial[@]}" "answer correct" "answer correct" "${explained[@]}" "screenshot explanation-ten" "quit"
shoot explanation-eleven 10.2 none "${tutorial[@]}" "answer correct" "${explained[@]}" "screenshot explanation-eleven" "quit"
shoot explanation-other 2.2 none "${tutorial[@]}" "answer correct" "${explained[@]}" "screenshot explanation-other" "quit"
shoot candy 1.2 none "${tutorial[@]}" "${eight[@]}" "wait 2.2" "screenshot candy" "$candy" "wait-frames 18" \
    "screenshot candy-coins" "wait 1.9" "screenshot well-done" "quit"
# Level 1.7 with --seed 5 on a new player: one task, then two on the keypad, then the photo.
shoot photo 1.7 none "${intro[@]}" "answer correct" "$candy" "answer correct" "answer correct" \
    "tap LevelCanvas/Stages/Actions/Action2/Candy/CandyButton" "wait 3" "screenshot photo" "quit"
# After the photo the forest friend's gum-ball machine opens on its prize, the crown.
shoot gum-ball 1.7 none "${intro[@]}" "answer correct" "$candy" "answer correct" "answer correct" \
    "tap LevelCanvas/Stages/Actions/Action2/Candy/CandyButton" "tap LevelCanvas/Stages/Photo/ContinueButton" \
    "tap LevelCanvas/Stages/GumBall/Machine" "wait 1.2" "screenshot gum-ball" "quit"
# The credits stand behind the parental gate: a grown-up's year first.
shoot credits Credits none "expect-text For grown-ups" "wait 0.5" "type 1980" "expect-scene Credits" "wait 1" \
    "screenshot credits" "quit"
shoot gallery Gallery none "wait 1.5" "screenshot gallery-1280x720" "quit"
# The parents' section and the credits, behind the gate, in both directions of reading.
for lang in en ar; do
    shoot "parents-$lang" Parents history "wait 1" "type 1980" "expect-scene Parents" "wait 1.5" \
        "screenshot parents-$lang" "tap ParentsCanvas/HelpPanel/StatisticsButton" "wait 1" \
        "screenshot statistics-errors-$lang" "tap StatisticsView/Tabs/TabRightWrong" "wait 0.5" \
        "screenshot statistics-right-wrong-$lang" "tap StatisticsView/Tabs/TabHeatMap" "wait 0.5" \
        "screenshot heat-map-$lang" "quit"
    shoot "progress-grid-$lang" PhotoAlbum history "expect-scene PhotoAlbum" "wait 1.5" \
        "tap PhotoAlbumCanvas/ProgressButton" "wait 1" "screenshot progress-grid-$lang" "quit"
done
shoot credits-ar Credits none "wait 1" "type 1980" "expect-scene Credits" "wait 1.5" "screenshot credits-ar" "quit"

exit $((failures > 0))
