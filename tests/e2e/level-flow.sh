#!/usr/bin/env bash
# The game's clock and the ways out of a level, played through automation from fresh data
# folders: the map runs at the frame rate of the run after the story and after a level
# (the cut-scenes' faster clock ends with the level), the task panel's back button leaves
# for the map keeping every answer, and the back key during an explanation closes it and
# leaves at once.
set -u
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
. "$here/player-data.sh"

# description, data folder, script text, extra arguments...
run() {
    local what="$1" folder="$2" steps="$3"
    shift 3
    printf '%b' "$steps" > "$data/script.txt"
    if timeout 200 "$game" --headless --seed 2 --language en --data-dir "$folder" --automation "$data/script.txt" "$@" \
        > "$data/out" 2> "$data/err"; then
        echo "ok: $what"
    else
        fail "$what (exit $?)"; grep -v '^\[info\]' "$data/err" | tail -5
    fi
}

map_rates='
rates = [p.get("timems") for p in named("PerfomanceMetrics") if p.get("name") == "MapFPS"]
expect(len(rates) == RUNS, "MapFPS reports: %s" % rates)
expect(all(rate == "60" for rate in rates), "the map ran at %s frames a second of game time, not 60" % rates)
'

# The story's cut-scenes run fast; the map after it runs at the run's own 60 frames a second.
clock="$data/clock"
run "first start through the story to the map" "$clock" \
    'expect-scene Title\ntap-label Play\nexpect-text Which tables?\nwait 0.5\ntap-label OK\nexpect-scene Intro\ntap-label Skip\nexpect-scene Map\nwait 6\nquit\n'
check "the map after the story runs at 60 frames a second" "$clock" "RUNS = 1
$map_rates"
# Level 1.1 from the map, played to its end: the map it returns to runs at 60 again.
run "level 1.1 from the map and back to the map" "$clock" \
    'expect-scene Title\ntap-label Play\nexpect-scene Map\nwait 6\ntap MapCanvas/Sections/Section1/Points/Point1\nexpect-scene Level1.1\ntap-label Continue\nexpect-text Touch the koala to start!\ntap LevelCanvas/Koala/TouchArea\nexpect-scene Map\nwait 6\nquit\n'
check "the map after a level runs at 60 frames a second" "$clock" "RUNS = 3
$map_rates"

# The task panel's back button: the map, every answer kept, the action reported once as
# interrupted (not begun again with new tasks and full lives).
back="$data/back-button"
run "level 1.3 left with the task panel's back button after two answers" "$back" \
    'expect-scene Level1.3\ntap-label Continue\ntap-label Let'"'"'s go\nanswer correct\nanswer correct\ntap LevelCanvas/TaskPanel/TopBar/BackButton\ntimeout 5\nexpect-scene Map\nquit\n' \
    --level 1.3
check "the back button keeps the answers and ends the action as interrupted" "$back" '
right = sum(stats(a, b)["numberOfCorrectAnswers"] for a in range(13) for b in range(13))
expect(right == 2, "the two answers were not recorded once each (%d)" % right)
done = named("ActionCompleted")
expect([p.get("completionStatus") for p in done] == ["Interrupted"], "actions: %s" % done)
expect(len(done) == 1 and len(done[0].get("successTasks", "").split(",")) == 2, "actions: %s" % done)
'

# The back key while an explanation is shown: it closes, and the level is left at once,
# not after the child taps the tick.
explained="$data/explanation"
run "level 1.2 left with the back key during an explanation" "$explained" \
    'expect-scene Level1.2\ntap-label Continue\ntap-label Let'"'"'s go\nanswer wrong\nexpect-text ✓\nwait 1\nback\ntimeout 2\nexpect-scene Map\nquit\n' \
    --level 1.2
check "the wrong answer is kept and the action ends as interrupted" "$explained" '
errors = sum(stats(a, b)["numberOfErrors"] for a in range(13) for b in range(13))
expect(errors == 1, "errors recorded: %d" % errors)
done = named("ActionCompleted")
expect([p.get("completionStatus") for p in done] == ["Interrupted"], "actions: %s" % done)
expect(len(done) == 1 and done[0].get("numberOfMistakes") == "1", "actions: %s" % done)
'

exit $((failures > 0))
