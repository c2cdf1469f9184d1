#!/usr/bin/env bash
# The way into the game from a fresh data folder, as a child meets it: the title, the
# question of the tables at the first start (preselected by the language, not asked in
# Japanese), the koala's story played or skipped, then the map; the next start goes
# straight to the map; Escape on the title asks before the game quits; a grown-ups'
# scene asked for on the command line shows the gate first.
set -u
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
. "$here/player-data.sh"

# description, wanted exit status, data folder, script text, extra arguments...
run() {
    local what="$1" wanted="$2" folder="$3" steps="$4"
    shift 4
    printf '%b' "$steps" > "$data/script.txt"
    timeout 120 "$game" --headless --seed 2 --data-dir "$folder" --automation "$data/script.txt" "$@" \
        > "$data/out" 2> "$data/err"
    local status=$?
    if [ "$status" -eq "$wanted" ]; then
        echo "ok: $what"
    else
        fail "$what (exit $status, wanted $wanted)"; grep -v '^\[info\]' "$data/err" | tail -5
    fi
}

# English: the question opens with the tables up to 12; the story is skipped.
en="$data/en"
run "English first start: title, question, story skipped, map" 0 "$en" \
    'expect-scene Title\ntap-label Play\nexpect-text Which tables?\nwait 0.5\ntap-label OK\nexpect-scene Intro\ntap-label Skip\nexpect-scene Map\nquit\n' \
    --language en
check "English keeps the tables up to 12 and asks no more" "$en" '
expect(exported.get("GameState.GameMode", "x12") == "x12", "the tables are not those up to 12")
expect(exported.get("Workflow.ModeSelection.WasShownAtAppStartup") == 1, "the question is to be asked again")
expect(names.count("ApplicationInstalled") == 1, "not one installation")
expect(names.count("GameModeChanged") == 1, "not one change of the tables")
'
run "English second start: the title goes straight to the map" 0 "$en" \
    'expect-scene Title\ntap-label Play\nexpect-scene Map\nwait 6\nquit\n' --language en
check "the second start is no new installation" "$en" '
expect(names.count("ApplicationInstalled") == 1, "not one installation")
expect(names.count("GameModeChanged") == 1, "not one change of the tables")
'
check "the map reports how long it took to load and how smoothly it ran" "$en" '
metrics = {p.get("name") for p in named("PerfomanceMetrics")}
expect(metrics >= {"MapLoaded", "MapFPS"}, "metrics: %s" % metrics)
'

# The first level waits for the child to touch the koala, then returns to the map.
run "level 1.1: the koala is touched, then the map" 0 "$data/first-level" \
    'expect-scene Level1.1\ntap-label Continue\nexpect-text Touch the koala to start!\ntap LevelCanvas/Koala/TouchArea\nexpect-scene Map\nquit\n' \
    --language en --level 1.1

# German: the question opens with the tables up to 10; the story is watched to its end.
de="$data/de"
run "German first start: question, the story to its end, map" 0 "$de" \
    'expect-scene Title\ntap-label Spielen\nexpect-text Welche Reihen?\nwait 0.5\ntap-label OK\nexpect-scene Intro\ntimeout 40\ntap-label Weiter\nexpect-scene Map\nquit\n' \
    --language de
check "German plays the tables up to 10" "$de" '
expect(exported.get("GameState.GameMode") == "x10", "the tables are not those up to 10")
expect(exported.get("Workflow.ModeSelection.WasShownAtAppStartup") == 1, "the question is to be asked again")
'

# Japanese: no question; the tables up to 10.
ja="$data/ja"
run "Japanese first start: no question, the story, map" 0 "$ja" \
    'expect-scene Title\ntap-label あそぶ\nexpect-scene Intro\ntap-label スキップ\nexpect-scene Map\nquit\n' --language ja
check "Japanese plays the tables up to 10 without being asked" "$ja" '
expect(exported.get("GameState.GameMode") == "x10", "the tables are not those up to 10")
expect("GameModeChanged" not in names, "the tables were changed")
expect(exported.get("Workflow.ModeSelection.WasShownAtAppStartup") == 1, "the question is to be asked")
'

# A question left with Escape: the start goes on, and the question comes again next time.
esc="$data/escape"
run "the question left with Escape" 0 "$esc" \
    'expect-scene Title\ntap-label Play\nexpect-text Which tables?\nwait 0.5\nback\nexpect-scene Intro\nquit\n' --language en
check "a question left unanswered is asked again" "$esc" '
expect(exported.get("Workflow.ModeSelection.WasShownAtAppStartup") == 0, "the question counts as answered")
expect("GameModeChanged" not in names, "the tables were changed")
'

# Escape on the title: the quit question; its No stays, its Yes ends the game by itself
# (each answer once the question has opened).
run "Escape on the title asks, No stays, Yes quits" 0 "$en" \
    'expect-scene Title\nwait 0.5\nback\nexpect-text Leave the game?\nwait 0.5\nback\nwait 0.5\nexpect-scene Title\nback\nexpect-text Leave the game?\nwait 0.5\ntap ModalDialog/QuitQuestion/Content/Panel/OkButton\nwait 2\nquit 3\n' \
    --language en

# A grown-ups' scene asked for on the command line: the gate over the title first.
run "the grown-ups' scene from the command line shows the gate" 0 "$en" \
    'expect-scene Title\nexpect-text For grown-ups\nwait 0.5\ntap ProtectedSceneGuard/ParentGate/Content/Panel/CloseButton\nwait 1\nexpect-scene Title\nquit\n' \
    --language en --scene Parents

exit $((failures > 0))
