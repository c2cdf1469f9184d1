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

exit $((failures > 0))
