#!/usr/bin/env bash
# Plays level 1.4 whole, again and again in one data folder, and kills the game with
# SIGKILL at random moments of the runs: while it starts, opens its stores, answers,
# pays the candy coins or moves the progress on. Each run goes on from the data the
# killed one left. At the end the exported player data must hold everything the runs are
# known to have reached (every recorded answer of every task, the coins and the
# progress of the completed plays) and nothing that no run could have written.
#
# What a run reached comes from its own trace: with --verbose the automation names the
# task of each answer step before it answers, and logs every step that passed. The game
# records an answer before it asks the next task or shows the candy, so an answer was
# surely recorded once a later task was named or a candy tapped, and may have been once
# its own task was named. A play was completed, both candies paid and the progress
# moved on, once the level list came up.
#
# Usage: kill-level.sh GAME [KILLS]   (50 kills unless given; KILL_LEVEL_SEED repeats
# the moments of an earlier run)
set -u
game="$1"
kills="${2:-50}"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/play-level-1.4.txt"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
seed="${KILL_LEVEL_SEED:-$(( $(date +%s) % 32768 ))}"
RANDOM=$seed
echo "kill moments drawn with KILL_LEVEL_SEED=$seed"

play() { # seed, data folder, trace file; runs the game in the background
    "$game" --headless --seed "$1" --level 1.4 --data-dir "$2" --automation "$script" --verbose \
        > /dev/null 2> "$3" &
}

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# One uninterrupted play elsewhere tells how long a run lasts on this machine now.
start=$(now_ms)
play 0 "$work/calibration" "$work/calibration.err"
if ! wait $!; then
    echo "FAIL: the level cannot be played to its end"; grep -v '^\[info\]' "$work/calibration.err" | tail -5
    exit 1
fi
length=$(( $(now_ms) - start ))
echo "one play lasts ${length} ms"

run=0
killed=0
while (( killed < kills && run < kills * 3 )); do
    run=$((run + 1))
    delay=$(( RANDOM * length / 32768 ))
    play "$run" "$work/d" "$work/run-$run.err"
    pid=$!
    sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
    kill -KILL "$pid" 2> /dev/null
    # (The shell's own "Killed" notice is not wanted in the test's output.)
    { wait "$pid"; } 2> /dev/null
    status=$?
    if (( status == 128 + 9 )); then
        killed=$((killed + 1))
        echo killed > "$work/run-$run.status"
    elif (( status == 0 )); then
        # Done before the kill: runs are quicker now than they were, so aim earlier.
        length=$(( length * 9 / 10 + 1 ))
        echo completed > "$work/run-$run.status"
    else
        echo "FAIL: run $run ended with status $status after the kills before it"
        grep -v '^\[info\]' "$work/run-$run.err" | tail -5
        exit 1
    fi
done
if (( killed < kills )); then
    echo "FAIL: only $killed of $run runs were still going when killed"
    exit 1
fi

# A last play without a kill: the data the kills left must still carry a whole level.
run=$((run + 1))
play "$run" "$work/d" "$work/run-$run.err"
if ! wait $!; then
    echo "FAIL: the play after the kills did not reach its end"; grep -v '^\[info\]' "$work/run-$run.err" | tail -5
    exit 1
fi
echo completed > "$work/run-$run.status"

if ! "$game" --export-data "$work/export.json" --data-dir "$work/d" > /dev/null; then
    echo "FAIL: the player data cannot be exported after the kills"
    exit 1
fi

python3 - "$work" "$run" "$script" <<'PY'
import json, re, sys

work, runs, script = sys.argv[1], int(sys.argv[2]), sys.argv[3]
problems = []
def expect(condition, message):
    if not condition:
        problems.append(message)

# The script's steps by line, to know which step a killed run was in.
steps = {}
for number, text in enumerate(open(script, encoding="utf-8").read().split("\n"), start=1):
    if text.strip() and not text.startswith("#"):
        steps[number] = text.strip()

trace_line = re.compile(r"^\[info\] automation: line (\d+) \((.*)\) "
                        r"(passed|answers \[(\w+) \w+\]: (\d+) × (\d+))$")
def is_candy(step):
    return step.endswith("/CandyButton")

# Per fact [correct, wrong]: the answers the game had surely recorded, and the answers
# it may have recorded (their tasks were named before the tap).
reached, begun = {}, {}
def add(table, fact, wrong):
    table.setdefault(fact, [0, 0])[wrong] += 1

candies_at_most = 0
completed = 0
killed_runs = 0
for run in range(1, runs + 1):
    status = open(f"{work}/run-{run}.status").read().strip()
    text = open(f"{work}/run-{run}.err", encoding="utf-8", errors="replace").read()
    trace = [m for m in map(trace_line.match, text.split("\n")[:-1]) if m]  # a cut-off line is left out
    killed = status == "killed"
    killed_runs += killed
    passed = [(int(m.group(1)), m.group(2)) for m in trace if m.group(3) == "passed"]
    expect(killed or (passed and passed[-1][1] == "expect-scene Map"),
           f"run {run} ended without a kill but did not reach the level list")
    completed += ("expect-scene Map" in [step for _, step in passed])
    candies_at_most += sum(is_candy(step) for _, step in passed)
    if killed:
        later = [number for number in steps if number > (passed[-1][0] if passed else 0)]
        candies_at_most += bool(later) and is_candy(steps[later[0]])

    after_wrong = False
    for index, match in enumerate(trace):
        if match.group(3) == "passed":
            continue
        line, step = int(match.group(1)), match.group(2)
        wrong = step == "answer wrong"
        # Neither the fix of a wrong answer nor a quick repeat is recorded.
        records = match.group(4) != "QuickRepeat" and not after_wrong
        after_wrong = wrong
        if not records:
            continue
        fact = (int(match.group(5)), int(match.group(6)))
        add(begun, fact, wrong)
        # The next task comes, and a candy is tapped, only after the answer is recorded.
        if any((m.group(3) != "passed" and int(m.group(1)) != line) or
               (m.group(3) == "passed" and is_candy(m.group(2))) for m in trace[index + 1:]):
            add(reached, fact, wrong)

exported = json.load(open(f"{work}/export.json"))
def record(key):  # a missing record reads as empty
    value = exported.get(key)
    return (json.loads(value) if isinstance(value, str) else value) or {}

expect(not [key for key in exported if ".broken" in key], "broken records were set aside: %s" % list(exported))
history = record("Statistics").get("answersHistory", [])
kept = {}
for index, item in enumerate(history):
    if item["numberOfCorrectAnswers"] or item["numberOfErrors"]:
        kept[divmod(index, 13)] = [item["numberOfCorrectAnswers"], item["numberOfErrors"]]
for fact in sorted(set(kept) | set(begun)):
    low, have, high = reached.get(fact, [0, 0]), kept.get(fact, [0, 0]), begun.get(fact, [0, 0])
    for kind, what in ((0, "correct"), (1, "wrong")):
        expect(low[kind] <= have[kind] <= high[kind],
               f"{fact[0]}x{fact[1]}: {have[kind]} {what} answers kept, "
               f"but the runs reached {low[kind]} and began {high[kind]}")

gold = record("player_state").get("Gold", 0)
# Each candy pays 1 coin or 2, and the first one of each of the two actions 2.
expect(completed >= 1, "no play reached the level list")
expect(gold >= 2 * completed + 2, f"{completed} plays completed, but only {gold} coins kept")
expect(gold <= 2 * candies_at_most, f"{gold} coins kept but at most {candies_at_most} candies were collected")
progress = record("levels_progress")
expect((progress.get("activeSectionId"), progress.get("activeLevelId")) == (1, 5), f"progress: {progress}")

total = lambda table: sum(sum(counts) for counts in table.values())
print(f"{runs} runs, {killed_runs} killed, {completed} plays completed; answers: {total(reached)} reached, "
      f"{total(kept)} kept, {total(begun)} begun; {gold} coins")
for problem in problems:
    print("FAIL:", problem)
sys.exit(1 if problems else 0)
PY
