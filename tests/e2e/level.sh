#!/usr/bin/env bash
# Plays real levels through automation and checks, from the player's data folder, what
# the game recorded: the answer history, the quick repeat, the analytics events, the
# coins and the progress; then leaves a level with the back key and checks that nothing
# recorded before is lost.
set -u
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
. "$here/player-data.sh"

run() { # description, script, extra arguments...
    local what="$1" script="$2"
    shift 2
    if timeout 300 "$game" --headless --seed 2 --data-dir "$data/d" --automation "$script" "$@" > "$data/out" 2> "$data/err"; then
        echo "ok: $what"
    else
        fail "$what (exit $?)"; grep -v '^\[info\]' "$data/err" | tail -5
    fi
}

run "level 1.2 played to its end with one wrong answer" "$here/play-level-1.2.txt" --level 1.2
check "the wrong fact is recorded once and its fix is not" "$data/d" '
expect(stats(0, 2)["numberOfErrors"] == 1, "0x2 errors: %s" % stats(0, 2))
expect(stats(0, 2)["numberOfCorrectAnswers"] == 0, "the fix of 0x2 was recorded: %s" % stats(0, 2))
expect(stats(0, 2)["lastAnswerWasCorrect"] is False, "0x2 last answer: %s" % stats(0, 2))
expect(stats(0, 1)["numberOfCorrectAnswers"] >= 1, "0x1 not recorded: %s" % stats(0, 1))
'
check "one ActionCompleted event with the action, its tasks and the mistake" "$data/d" '
done = named("ActionCompleted")
expect(len(done) == 1, "ActionCompleted events: %s" % done)
if done:
    p = done[0]
    expect(p.get("levelId") == "1.2" and p.get("actionId") == "1.2.1", "ids: %s" % p)
    expect(p.get("actionType") == "Choice", "actionType: %s" % p.get("actionType"))
    expect(p.get("completionStatus") == "Completed", "status: %s" % p.get("completionStatus"))
    expect(p.get("failedTasks") == "0×2", "failedTasks: %s" % p.get("failedTasks"))
    expect(p.get("numberOfMistakes") == "1", "numberOfMistakes: %s" % p.get("numberOfMistakes"))
    expect(float(p.get("duration", "0")) > 0, "duration: %s" % p.get("duration"))
    solved = p.get("successTasks", "").split(",")
    # The missed fact comes back as a quick repeat two tasks after the one it was missed in.
    fixed = solved.index("0×2") if "0×2" in solved else -1
    expect(fixed >= 0 and len(solved) > fixed + 2 and solved[fixed + 2] == "0×2",
           "no quick repeat two tasks later: %s" % solved)
'
check "the candy paid the section's coins and the progress moved to 1.3" "$data/d" '
expect(record("player_state")["Gold"] == 2, "gold: %s" % record("player_state"))
progress = record("levels_progress")
expect((progress["activeSectionId"], progress["activeLevelId"]) == (1, 3), "progress: %s" % progress)
'

run "level 1.3 left with the back key after two answers" "$here/leave-level-1.3.txt" --level 1.3
check "leaving keeps everything recorded before and the answers just given" "$data/d" '
expect(stats(0, 2)["numberOfErrors"] == 1, "the 0x2 error was lost: %s" % stats(0, 2))
expect(record("player_state")["Gold"] == 2, "gold changed: %s" % record("player_state"))
progress = record("levels_progress")
expect((progress["activeSectionId"], progress["activeLevelId"]) == (1, 3), "progress: %s" % progress)
ones = sum(stats(1, b)["numberOfCorrectAnswers"] + stats(b, 1)["numberOfCorrectAnswers"] for b in range(13))
expect(ones >= 2, "the two answers in level 1.3 were not recorded (%d)" % ones)
done = named("ActionCompleted")
expect(len(done) == 2 and done[1].get("completionStatus") == "Interrupted", "events: %s" % done)
'

exit $((failures > 0))
