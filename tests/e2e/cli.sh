#!/usr/bin/env bash
# The program's command line as a user meets it.
set -u
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
failures=0
check() { # description, expected status, command...
    local what="$1" want="$2"
    shift 2
    "$@" > "$data/out" 2> "$data/err"
    local got=$?
    if [[ $got -ne $want ]]; then
        echo "FAIL: $what: exit $got, wanted $want"; cat "$data/err"; failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
}
check "headless run of 600 frames" 0 "$game" --headless --frames 600 --data-dir "$data/d"
[[ -f "$data/d/preferences.db" ]] || { echo "FAIL: no preference database in the data folder"; failures=$((failures + 1)); }
check "version" 0 "$game" --version
grep -q "2.1.1.9" "$data/out" || { echo "FAIL: version text: $(cat "$data/out")"; failures=$((failures + 1)); }
check "help" 0 "$game" --help
grep -q -- "--data-dir" "$data/out" || { echo "FAIL: help lacks --data-dir"; failures=$((failures + 1)); }
check "unknown option" 2 "$game" --no-such-option
grep -q "Usage" "$data/err" || { echo "FAIL: unknown option prints no usage"; failures=$((failures + 1)); }

# A preference database that is not a database is moved aside, never deleted.
mkdir -p "$data/broken"
head -c 4096 /dev/urandom > "$data/broken/preferences.db"
check "broken preference database" 0 "$game" --headless --frames 10 --data-dir "$data/broken"
ls "$data/broken" | grep -q "preferences.db.broken-" || { echo "FAIL: broken database not kept aside"; failures=$((failures + 1)); }
grep -q "preferences.db" "$data/err" || { echo "FAIL: stderr does not name the broken file"; failures=$((failures + 1)); }

# A key file replaced by another leaves the encrypted values untouched and says to put
# the old one back; with the old key back, they are all there again.
mkdir -p "$data/key"
printf '%s' '{"#hollowpine-tables-player-data":{"format":"hollowpine-tables-player-data","version":1,"encrypted":["player_state"]},"player_state":"{\"Gold\":77}"}' > "$data/coins.json"
check "import of coins" 0 "$game" --import-data "$data/coins.json" --data-dir "$data/key"
cp "$data/key/preferences.key" "$data/old.key"
head -c 32 /dev/urandom > "$data/key/preferences.key"
check "run with a replaced key file" 0 "$game" --headless --frames 30 --data-dir "$data/key"
grep -q "$data/key/preferences.key" "$data/err" && grep -q "put the old key file back" "$data/err" || { echo "FAIL: replaced key not reported: $(cat "$data/err")"; failures=$((failures + 1)); }
cp "$data/old.key" "$data/key/preferences.key"
check "export with the old key back" 0 "$game" --export-data "$data/back.json" --data-dir "$data/key"
grep -q '\\"Gold\\":77' "$data/back.json" || { echo "FAIL: coins not back with the old key: $(cat "$data/back.json")"; failures=$((failures + 1)); }

# Whatever the umask, the data folder is the player's alone.
(umask 000; "$game" --headless --frames 10 --data-dir "$data/open" > /dev/null 2>&1)
[[ "$(stat -c %a "$data/open")" == 700 && -z "$(find "$data/open" -mindepth 1 \( -type d ! -perm 700 -o -type f ! -perm 600 \))" ]] || { echo "FAIL: data folder not owner-only: $(ls -laR "$data/open")"; failures=$((failures + 1)); }

# Levels started directly, and what an unknown one says.
check "level started directly" 0 "$game" --headless --frames 120 --level 1.2 --data-dir "$data/d"
check "unknown level" 2 "$game" --headless --frames 10 --level 42.1 --data-dir "$data/d"
grep -q "42.1" "$data/err" && grep -q "1.1-1.7" "$data/err" || { echo "FAIL: unknown level message: $(cat "$data/err")"; failures=$((failures + 1)); }
check "level that is not S.L" 2 "$game" --headless --frames 10 --level first --data-dir "$data/d"

# Automation: a script the game cannot read is refused before it starts; a failed
# expectation stops the run naming the step.
printf 'wait 0.1\nclick Play\n' > "$data/bad.txt"
check "automation script with an unknown command" 2 "$game" --headless --automation "$data/bad.txt" --data-dir "$data/d"
grep -q "line 2" "$data/err" || { echo "FAIL: script error does not name the line: $(cat "$data/err")"; failures=$((failures + 1)); }
printf 'timeout 1\nexpect-scene Map\nquit\n' > "$data/expect.txt"
check "failed expectation" 1 "$game" --headless --level 1.2 --automation "$data/expect.txt" --data-dir "$data/d"
grep -q "line 2 (expect-scene Map) failed" "$data/err" || { echo "FAIL: failed step not named: $(cat "$data/err")"; failures=$((failures + 1)); }
printf 'timeout 1\nexpect-scene Level1.2\ntap LevelCanvas/NoSuchThing\n' > "$data/missing.txt"
check "missing object" 1 "$game" --headless --level 1.2 --automation "$data/missing.txt" --data-dir "$data/d"
grep -q "line 3 (tap LevelCanvas/NoSuchThing) failed: there is no object" "$data/err" || { echo "FAIL: missing object not named: $(cat "$data/err")"; failures=$((failures + 1)); }
# A folder or a file that cannot be read is no script, never an empty one that passes.
mkdir -p "$data/script-folder"
check "automation script that is a folder" 2 "$game" --headless --automation "$data/script-folder" --data-dir "$data/d"
grep -q "is a folder" "$data/err" || { echo "FAIL: folder script message: $(cat "$data/err")"; failures=$((failures + 1)); }
check "automation script that cannot be read" 2 "$game" --headless --automation /proc/self/mem --data-dir "$data/d"
grep -q "reading it failed" "$data/err" || { echo "FAIL: unreadable script message: $(cat "$data/err")"; failures=$((failures + 1)); }
# Escape sequences of a script reach the terminal written out, not obeyed.
raw_controls() { # fails the check when stderr holds a control byte other than tab and line feed
    if LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$data/err"; then
        echo "FAIL: $1: raw control bytes on stderr: $(cat -v "$data/err")"; failures=$((failures + 1))
    fi
}
printf 'wait 0.1\n\033]0;owned\007 x\n' > "$data/control.txt"
check "automation script with control bytes" 2 "$game" --headless --automation "$data/control.txt" --data-dir "$data/d"
grep -qF "line 2: unknown command '\x1b]0;owned\x07'" "$data/err" || { echo "FAIL: control bytes not escaped: $(cat -v "$data/err")"; failures=$((failures + 1)); }
raw_controls "script with control bytes"
printf 'timeout 0.2\ntap-label \033[2JRed\n' > "$data/control-step.txt"
check "failed step with control bytes" 1 "$game" --headless --level 1.2 --automation "$data/control-step.txt" --data-dir "$data/d"
grep -qF "line 2 (tap-label \x1b[2JRed) failed: no usable button is labelled '\x1b[2JRed'" "$data/err" || { echo "FAIL: failed step not escaped: $(cat -v "$data/err")"; failures=$((failures + 1)); }
raw_controls "failed step with control bytes"
printf 'expect-scene Title\nquit 0\n' > "$data/start.txt"
check "start-up opens the title" 0 "$game" --headless --automation "$data/start.txt" --data-dir "$data/d"

exit $((failures > 0))
