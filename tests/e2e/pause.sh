#!/usr/bin/env bash
# The pause of a level, played through automation from fresh data folders: the window
# losing the focus (or being minimised) and the pause key stop the level where it is, the
# focus coming back does not go on by itself, Continue (tapped, Enter, Space or the pause
# key again) goes on where the level stood, and the back key in the pause leaves for the
# map with every answer kept. The story of the first run pauses too.
# Usage: pause.sh GAME [SCREENSHOT_FOLDER]   (the pause in English and Arabic, when given)
set -u
game="$1"
shots="${2:-}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# description, data folder, expected exit status, script text, extra arguments...
run() {
    local what="$1" folder="$2" status="$3" steps="$4"
    shift 4
    printf '%b' "$steps" > "$data/script.txt"
    timeout 200 "$game" --headless --seed 2 --data-dir "$folder" --automation "$data/script.txt" \
        --screenshot-dir "$data/shots" "$@" > "$data/out" 2> "$data/err"
    local got=$?
    if [[ $got == "$status" ]]; then
        echo "ok: $what"
    else
        fail "$what (exit $got, not $status)"; grep -v '^\[info\]' "$data/err" | tail -5
    fi
}

# The level's story shows its button after a second and a half. Paused at once, it still
# has not shown it five seconds later: the story stood still. (Running, the button would
# be there and merely covered by the pause.)
run "the story stands still in the pause, also after the focus comes back" "$data/still" 1 \
    'expect-scene Level1.2\nwait 0.2\nwindow focus-lost\nexpect-text Paused\nwindow focus-gained\nwait 5\nexpect-text Paused\ntimeout 0.5\ntap LevelCanvas/Stages/Intro/ContinueButton\n' \
    --level 1.2 --language en
grep -q "line 9 (tap LevelCanvas/Stages/Intro/ContinueButton) failed: 'LevelCanvas/Stages/Intro/ContinueButton' is not active" "$data/err" \
    || fail "the story's button was not hidden after five seconds of pause: $(grep -v '^\[info\]' "$data/err" | tail -1)"

# Paused in the story, during the tasks and again, gone on each time in another way; the
# level goes on where it stood, and the right answer (every product of the table of 0 is
# 0) typed in the pause does not reach the task behind it. Then the back key in the
# pause: the map.
played="$data/played"
run "a level paused and gone on four ways, then left from the pause with the back key" "$played" 0 \
    'expect-scene Level1.2\nwait 0.2\nkey P\nexpect-text Paused\nwait 3\ntap-label Continue\ntap LevelCanvas/Stages/Intro/ContinueButton\ntap-label Let'"'"'s go\nanswer correct\nwindow minimised\nexpect-text Paused\nwindow restored\nwait 2\nexpect-text Paused\nkey Enter\nanswer correct\nwait 3\nkey Pause\nwait 0.5\ntype 0\nwait 0.5\nkey Space\nanswer correct\nwindow focus-lost\nwait 0.5\nkey P\nanswer correct\nwindow focus-lost\nexpect-text Paused\nwait 1\nback\ntimeout 5\nexpect-scene Map\nquit\n' \
    --level 1.2 --language en
rm -f "$data/export.json"
"$game" --export-data "$data/export.json" --data-dir "$played" > /dev/null || fail "export of the paused level"
python3 - "$data/export.json" <<'PY' && echo "ok: the four answers are kept" || fail "the answers given around the pauses"
import json, sys
exported = json.load(open(sys.argv[1]))
statistics = exported["Statistics"]
statistics = json.loads(statistics) if isinstance(statistics, str) else statistics
right = sum(item["numberOfCorrectAnswers"] for item in statistics["answersHistory"])
wrong = sum(item["numberOfErrors"] for item in statistics["answersHistory"])
if (right, wrong) != (4, 0):
    print("    answers recorded: %d right, %d wrong" % (right, wrong))
    sys.exit(1)
PY

# The story of the first run: paused, it waits; the back key leaves for the title as ever.
run "the story of the first run pauses and its back key still leads to the title" "$data/story" 0 \
    'expect-scene Title\ntap-label Play\nexpect-text Which tables?\nwait 0.5\ntap-label OK\nexpect-scene Intro\nwait 0.5\nwindow focus-lost\nexpect-text Paused\nwait 2\nexpect-text Paused\nkey Enter\nwait 0.5\nkey P\nwait 0.5\nback\nexpect-scene Title\nquit\n' \
    --language en

# The pause in English and in Arabic, as the child sees it during a task.
if [[ -n "$shots" ]]; then
    mkdir -p "$shots"
    for language in en ar; do
        run "the pause during a task in $language" "$data/shot-$language" 0 \
            'expect-scene Level1.2\nwait 0.5\ntap LevelCanvas/Stages/Intro/ContinueButton\ntap LevelCanvas/Stages/Tutorial/ContinueButton\nanswer correct\nwait 1\nkey P\nwait 1\nscreenshot pause-'"$language"'\nquit\n' \
            --level 1.2 --language "$language"
        cp "$data/shots/pause-$language.png" "$shots/" 2> /dev/null || fail "no screenshot of the pause in $language"
    done
fi

exit $((failures > 0))
