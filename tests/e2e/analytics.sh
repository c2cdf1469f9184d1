#!/usr/bin/env bash
# The analytics of a whole journey, read back from the events table of the data folder:
# a run that plays level 1.2 and quits, then a run that opens the parents' section
# through the gate, looks at the statistics, goes back to the title and quits. Every
# event carries the installation id as its user id.
# Usage: analytics.sh GAME
set -u
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

timeout 300 "$game" --headless --seed 2 --data-dir "$work/data" --level 1.2 \
    --automation "$here/play-level-1.2.txt" > /dev/null 2> "$work/err" ||
    { echo "analytics.sh: level 1.2 could not be played"; tail -5 "$work/err"; exit 1; }
cat > "$work/parents.txt" <<'STEPS'
expect-scene Title
wait 0.5
tap ProtectedSceneGuard/ParentGate/Content/Panel/Digit1
tap ProtectedSceneGuard/ParentGate/Content/Panel/Digit9
tap ProtectedSceneGuard/ParentGate/Content/Panel/Digit8
tap ProtectedSceneGuard/ParentGate/Content/Panel/Digit0
expect-scene Parents
tap ParentsCanvas/HelpPanel/StatisticsButton
wait 1
tap StatisticsView/CloseButton
wait 0.5
tap ParentsCanvas/BackButton
expect-scene Title
quit
STEPS
timeout 300 "$game" --headless --seed 2 --scene Parents --data-dir "$work/data" \
    --automation "$work/parents.txt" > /dev/null 2> "$work/err" ||
    { echo "analytics.sh: the walk through the parents' section failed"; tail -5 "$work/err"; exit 1; }

python3 - "$work/data/analytics.db" <<'PY'
import json, re, sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("select name, properties, user_id from events order by rowid").fetchall()
events = [(name, json.loads(props)) for name, props, _ in rows]
names = [name for name, _ in events]
print("analytics.sh: the journey's events:")
for (name, props), (_, _, user) in zip(events, rows):
    shown = {k: v for k, v in props.items() if k in ("levelId", "isReplay", "completed", "duration", "context", "status", "action", "group")}
    print("   %-22s user %s  %s" % (name, user, shown))
problems = []
def expect(condition, message):
    if not condition: problems.append(message)
users = {user for _, _, user in rows}
expect(len(users) == 1 and re.fullmatch(r"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}", next(iter(users)) or ""),
       "the user ids are not one installation id: %s" % users)
def after(sequence):
    at = 0
    for wanted in sequence:
        try:
            at = names.index(wanted, at) + 1
        except ValueError:
            return "%s is missing after %s" % (wanted, sequence[:sequence.index(wanted)])
    return None
order = ["AppOpened", "LevelStarted", "level12", "ActionCompleted", "LevelCompleted", "AppClosed",
         "AppOpened", "ParentGate", "ParentGate", "ParentsSectionOpened", "StatisticsOpened", "StatisticsClosed",
         "ParentsSectionClosed", "AppClosed"]
problem = after(order)
expect(problem is None, "out of order: %s" % problem)
started = [p for n, p in events if n == "LevelStarted"]
completed = [p for n, p in events if n == "LevelCompleted"]
expect(len(started) == 1 and started[0]["levelId"] == "1.2" and started[0]["isReplay"] == "False", "LevelStarted: %s" % started)
expect(len(completed) == 1 and completed[0]["completed"] == "True" and float(completed[0]["duration"]) > 0,
       "LevelCompleted: %s" % completed)
gate = [p.get("status") for n, p in events if n == "ParentGate"]
expect(gate == ["Opened", "Passed"], "ParentGate statuses: %s" % gate)
closed = [p for n, p in events if n == "StatisticsClosed"]
expect(closed and float(closed[0].get("duration", "0")) > 0.5, "StatisticsClosed: %s" % closed)
for p in problems: print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
