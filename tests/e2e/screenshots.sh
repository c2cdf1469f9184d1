#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots through automation: the choice panel, both
# keypads, the error explanation of each kind of fact (0, 1, 10, 11 and any other) and
# the credits.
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

shoot() { # name, level (or scene name), mode setup (none|new-keypad), script lines...
    local name="$1" level="$2" setup="$3"
    local start=(--level "$level")
    [[ "$level" =~ ^[A-Za-z] ]] && start=(--scene "$level")
    shift 3
    local data="$work/$name"
    mkdir -p "$data"
    if [[ "$setup" == new-keypad ]]; then
        "$game" --headless --frames 1 --data-dir "$data" > /dev/null 2>&1
        python3 -c "import sqlite3,sys; db=sqlite3.connect(sys.argv[1]); db.execute(\"insert or replace into preferences values ('Settings.UseNewKeyboard', 0, 1, null, null)\"); db.commit()" "$data/preferences.db"
    fi
    printf '%s\n' "$@" > "$work/$name.txt"
    if timeout 300 "$game" --headless --seed 5 "${start[@]}" --data-dir "$data" --screenshot-dir "$out" \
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

shoot choice-panel 1.2 none "${tutorial[@]}" "answer correct" "wait 1.5" "screenshot choice-panel" "quit"
shoot keypad 1.6 none "${intro[@]}" "wait 2" "tap-label 4" "wait 0.5" "screenshot keypad" "quit"
shoot keypad-new 1.6 new-keypad "${intro[@]}" "wait 2" "tap-label 4" "wait 0.5" "screenshot keypad-new" "quit"
shoot explanation-zero 1.2 none "${tutorial[@]}" "${explained[@]}" "screenshot explanation-zero" "quit"
shoot explanation-one 1.3 none "${tutorial[@]}" "${explained[@]}" "screenshot explanation-one" "quit"
shoot explanation-ten 1.4 none "${tutorial[@]}" "answer correct" "answer correct" "${explained[@]}" "screenshot explanation-ten" "quit"
shoot explanation-eleven 10.2 none "${tutorial[@]}" "answer correct" "${explained[@]}" "screenshot explanation-eleven" "quit"
shoot explanation-other 2.2 none "${tutorial[@]}" "answer correct" "${explained[@]}" "screenshot explanation-other" "quit"
shoot credits Credits none "wait 1" "screenshot credits" "quit"

exit $((failures > 0))
