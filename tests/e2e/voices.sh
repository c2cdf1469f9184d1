#!/usr/bin/env bash
# Reading aloud on a journey: level 1.2 (the first section reads aloud until a parent
# chooses) says its task and the explanation of the wrong answer through the voice player;
# after a parent switches reading aloud off in the parents' section, the same level says
# neither (the koala's own lines, the level's start and end, are still voiced).
# Usage: voices.sh GAME
set -u
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

play() { # log file
    timeout 300 "$game" --verbose --headless --seed 2 --data-dir "$work/data" --level 1.2 \
        --automation "$here/play-level-1.2.txt" > "$1" 2>&1 || { fail "level 1.2 (exit $?)"; tail -5 "$1"; }
}
said() { # log file, pattern: how many lines the voice player started
    grep -c "\[VoicePlayer\]: says '$2" "$1"
}

if ! grep -q '"voiced": true' "$(dirname "$game")/Content/Voices/en/index.json" 2>/dev/null; then
    echo "voices.sh: the build made no English voices (espeak-ng missing?)"
    exit 77
fi

play "$work/on.log"
[[ $(said "$work/on.log" "Voice.Number.") -ge 2 ]] || fail "with reading aloud on, no task was said"
[[ $(said "$work/on.log" "ProblemTips.Zero") -eq 1 ]] || fail "with reading aloud on, the explanation was not said once"
[[ $(said "$work/on.log" "Voice.Praise") -ge 1 ]] || fail "with reading aloud on, no praise was said"
grep -q "\[VoicePlayer\].*missing\|\[LipSync\]" "$work/on.log" && fail "a voice or its cues were missing"

{
    echo "wait 0.5"
    for digit in 1 9 8 0; do echo "tap ProtectedSceneGuard/ParentGate/Content/Panel/Digit$digit"; done
    echo "wait 1.5"
    echo "expect-scene Parents"
    echo "tap ParentsCanvas/GamePanel/ReadAloudSwitch"
    echo "wait 0.5"
    echo "quit"
} > "$work/off.txt"
"$game" --headless --seed 2 --scene Parents --data-dir "$work/data" --automation "$work/off.txt" > "$work/parents.log" 2>&1 ||
    fail "switching reading aloud off in the parents' section"

play "$work/off.log"
[[ $(said "$work/off.log" "Voice.") -eq 0 ]] || fail "with reading aloud off, a task or praise was said"
[[ $(said "$work/off.log" "ProblemTips.") -eq 0 ]] || fail "with reading aloud off, the explanation was said"
[[ $(said "$work/off.log" "Level.Story.") -eq 1 ]] || fail "the koala's own line at the level's start was not said"

if ((failures)); then
    echo "voices.sh: $failures failure(s)"
    exit 1
fi
echo "voices.sh: ok (on: $(said "$work/on.log" "") lines, off: $(said "$work/off.log" "") lines)"
