#!/usr/bin/env bash
# Two games on one data folder, as when a child starts the game twice: while the first
# plays level 1.4, a second one started on the same folder is refused with a message
# and touches nothing, and so are an export and an import; the first's level is kept
# whole: its answers, coins and progress are those of one play of the level alone.
set -u
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'kill $first 2>/dev/null; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
first=

# The first game waits a while between the two actions of the level, so that the others
# start while it plays.
sed '/Action1\/Candy\/CandyButton/a wait 1200' "$here/play-level-1.4.txt" > "$work/slow.txt"
play() { # data folder, script
    "$game" --headless --seed 3 --level 1.4 --data-dir "$1" --automation "$2"
}

if ! play "$work/alone" "$here/play-level-1.4.txt" > /dev/null 2> "$work/alone.err"; then
    fail "level 1.4 cannot be played alone"; tail -5 "$work/alone.err"; exit 1
fi

play "$work/d" "$work/slow.txt" > /dev/null 2> "$work/first.err" &
first=$!
# The first holds the folder once its lock file is locked (a second at most: it plays on
# for several seconds after that).
for _ in $(seq 1 100); do
    [[ -f "$work/d/hollowpine-tables.lock" ]] && ! flock -n "$work/d/hollowpine-tables.lock" true && break
    sleep 0.01
done
if ! kill -0 "$first" 2> /dev/null; then fail "the first game ended before the second started"; exit 1; fi

play "$work/d" "$here/play-level-1.4.txt" > /dev/null 2> "$work/second.err"
status=$?
# Each game that played the level to its end must have left its answers.
plays=$(( 1 + (status == 0) ))
if (( status == 1 )) && grep -q "the game is already running on the data folder $work/d" "$work/second.err"; then
    echo "ok: the second game is refused while the first plays"
else
    fail "the second game was not refused (exit $status)"; tail -5 "$work/second.err"
fi
"$game" --data-dir "$work/d" --export-data "$work/during.json" > /dev/null 2> "$work/export.err"
if (( $? == 1 )) && grep -q "already running" "$work/export.err" && [[ ! -e "$work/during.json" ]]; then
    echo "ok: an export waits for the game to close"
else
    fail "an export ran while the game played"; cat "$work/export.err"
fi
"$game" --data-dir "$work/alone" --export-data "$work/alone.json" > /dev/null || fail "export of the reference"
"$game" --data-dir "$work/d" --import-data "$work/alone.json" > /dev/null 2> "$work/import.err"
if (( $? == 1 )) && grep -q "already running" "$work/import.err"; then
    echo "ok: an import waits for the game to close"
else
    fail "an import ran while the game played"; cat "$work/import.err"
fi
if ! kill -0 "$first" 2> /dev/null; then fail "the first game ended before the others were refused"; fi

if wait "$first"; then
    echo "ok: the first game played its level to the end"
else
    fail "the first game did not end well"; grep -v '^\[info\]' "$work/first.err" | tail -5
fi
first=
"$game" --data-dir "$work/d" --export-data "$work/both.json" > /dev/null || fail "export after the games"

if python3 - "$work/alone.json" "$work/both.json" "$plays" <<'PY'
import json, sys
def read(path):
    data = json.load(open(path))
    def record(key):
        return json.loads(data[key]) if isinstance(data.get(key), str) else data.get(key)
    counts = [(fact.get("numberOfCorrectAnswers"), fact.get("numberOfErrors"))
              for fact in record("Statistics")["answersHistory"]]
    progress = record("levels_progress")
    return counts, record("player_state")["Gold"], (progress["activeSectionId"], progress["activeLevelId"])
alone, both, plays = read(sys.argv[1]), read(sys.argv[2]), int(sys.argv[3])
problems = []
answered = lambda counts: sum(c + e for c, e in counts)
if answered(both[0]) != plays * answered(alone[0]):
    problems.append("%d answers recorded by %d plays of the level; one play alone records %d"
                    % (answered(both[0]), plays, answered(alone[0])))
elif plays == 1 and alone[0] != both[0]: problems.append("the answers differ from one play alone")
if plays == 1 and alone[1] != both[1]: problems.append("gold %s, one play alone gives %s" % (both[1], alone[1]))
if alone[2] != both[2]: problems.append("progress %s, one play alone gives %s" % (both[2], alone[2]))
if sum(c for c, _ in both[0]) == 0: problems.append("no answer was recorded")
for problem in problems:
    print("   ", problem)
sys.exit(1 if problems else 0)
PY
then echo "ok: the level is kept whole, as one play alone leaves it"; else fail "the level was not kept whole"; fi

exit $((failures > 0))
