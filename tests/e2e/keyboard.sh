#!/usr/bin/env bash
# A desktop player with a keyboard only, and the ways back out of the grown-ups' screens:
#  - level 1.2 played with keys alone: Enter and Space for Continue and Let's go, every
#    task of the choice panel answered by typing its product (never by the option's
#    place), one wrong number typed and its explanation closed with Enter; the exported
#    answer history holds exactly what was typed;
#  - the parental gate typed on the keyboard, Backspace included;
#  - the credits of the parents' section lead back to it, by the back button and by
#    Escape; --scene Credits and --scene Settings open behind the gate and lead back to
#    the title they were asked for from; the development level list's credits lead back
#    to the list, and the list to the title.
# Usage: keyboard.sh GAME
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() { # description, script, extra arguments...
    local what="$1" script="$2"
    shift 2
    if timeout 300 "$game" --headless --seed 2 --data-dir "$work/d" --automation "$script" "$@" \
        > "$work/out" 2> "$work/err"; then
        echo "ok: $what"
    else
        fail "$what (exit $?)"; grep -v '^\[info\]' "$work/err" | tail -5
    fi
}

cat > "$work/level.txt" <<'STEPS'
expect-scene Level1.2
expect-text Continue
wait 0.5
key Enter
expect-text Let's go
wait 0.5
key Space
type-answer correct
type-answer wrong
expect-text 0 × 2 = ?
# The check mark comes up once the explanation has been played.
wait 7
key Enter
type-answer correct
type-answer correct
type-answer correct
type-answer correct
type-answer correct
type-answer correct
type-answer correct
tap LevelCanvas/Stages/Actions/Action1/Candy/CandyButton
expect-scene Map
quit
STEPS
run "level 1.2 played with the keyboard alone" "$work/level.txt" --level 1.2
rm -f "$work/export.json"
"$game" --export-data "$work/export.json" --data-dir "$work/d" > /dev/null || fail "export of the player data"
if python3 - "$work/export.json" <<'PY'
import json, sys
exported = json.load(open(sys.argv[1]))
value = exported.get("Statistics")
history = (json.loads(value) if isinstance(value, str) else value)["answersHistory"]
stats = lambda a, b: history[a * 13 + b]
problems = []
if stats(0, 2)["numberOfErrors"] != 1: problems.append("0x2: %s" % stats(0, 2))
right = sum(item["numberOfCorrectAnswers"] for item in history)
wrong = sum(item["numberOfErrors"] for item in history)
if wrong != 1: problems.append("%d wrong answers recorded, one was typed" % wrong)
if right < 6: problems.append("only %d right answers recorded" % right)
for problem in problems: print("   ", problem)
sys.exit(1 if problems else 0)
PY
then echo "ok: the typed products are recorded as right answers, the one wrong number as wrong"
else fail "the answer history of the typed level"; fi

# The gate on the keyboard: a wrong year, a digit taken back, then a grown-up's year.
gate_steps() {
    cat <<STEPS
expect-text For grown-ups
wait 0.5
type $(date +%Y)
wait 1.5
expect-scene Title
type 198
key Backspace
expect-text 19--
type 80
STEPS
}

{ gate_steps; cat <<'STEPS'
expect-scene Parents
wait 0.5
tap ParentsCanvas/HelpPanel/CreditsButton
expect-scene Credits
wait 0.5
tap CreditsCanvas/BackButton
expect-scene Parents
wait 0.5
tap ParentsCanvas/HelpPanel/CreditsButton
expect-scene Credits
wait 0.5
back
expect-scene Parents
quit
STEPS
} > "$work/credits.txt"
run "the gate typed on the keyboard; the credits lead back to the parents' section" "$work/credits.txt" \
    --scene Parents

for scene in Credits Settings; do
    { gate_steps; cat <<STEPS
expect-scene $scene
wait 0.5
back
expect-scene Title
quit
STEPS
    } > "$work/$scene.txt"
    run "--scene $scene opens behind the gate and leads back to the title" "$work/$scene.txt" --scene "$scene"
done

# The development list: its credits behind the gate, back to the list, then the title.
cat > "$work/list.txt" <<STEPS
expect-scene LevelList
wait 0.5
tap LevelListCanvas/CreditsButton
expect-text For grown-ups
wait 0.5
type 1980
expect-scene Credits
wait 0.5
back
expect-scene LevelList
wait 0.5
back
expect-scene Title
quit
STEPS
run "the credits of the level list lead back to it, and the list to the title" "$work/list.txt" --scene LevelList

# Without the year the grown-ups' screens stay closed.
cat > "$work/closed.txt" <<'STEPS'
expect-text For grown-ups
wait 0.5
back
wait 1
expect-scene Title
quit
STEPS
run "--scene Settings closed at its gate stays on the title" "$work/closed.txt" --scene Settings

[ "$failures" -eq 0 ] && echo "all keyboard checks passed"
exit $((failures > 0))
