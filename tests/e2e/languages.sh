#!/usr/bin/env bash
# A child who played in Arabic with Eastern Arabic digits, then in English: the English
# level shows Western digits, left to right, and the Arabic choice waits in the store
# for the next Arabic run. A tester's --language run, Arabic or not, leaves every stored
# record as it was.
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset LC_ALL LC_MESSAGES
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# description, language of the desktop, script text, extra arguments...
run() {
    local what="$1" language="$2" steps="$3"
    shift 3
    printf '%b' "$steps" > "$work/script.txt"
    if LANGUAGE="$language" LANG="$language.UTF-8" timeout 120 "$game" --headless --seed 2 --data-dir "$work/data" \
        --automation "$work/script.txt" "$@" > "$work/out" 2> "$work/err"; then
        echo "ok: $what"
    else
        fail "$what"; grep -v '^\[info\]' "$work/err" | tail -5
    fi
}

# The stored records without the ones every run writes (the count of starts, the log).
stored() {
    rm -f "$work/export.json"
    "$game" --export-data "$work/export.json" --data-dir "$work/data" > /dev/null || { echo "export failed"; return; }
    python3 - "$work/export.json" <<'PY'
import json, sys
stored = json.load(open(sys.argv[1]))
for key in sorted(stored):
    if key.startswith("#") or key in ("App.NumberOfOpenings",):
        continue
    print(key, json.dumps(stored[key], sort_keys=True))
PY
}

# An Arabic desktop: the first start asks for the digits; OK keeps the Eastern ones.
run "an Arabic first start keeps the Eastern Arabic digits" ar \
    'expect-scene Title\ntap ModalDialog/OkCancelDialog/Content/Panel/OkButton\nwait 1\nquit\n'
stored > "$work/after-arabic"
grep -q '^GameState.NumbersFormat "EastArabic"$' "$work/after-arabic" || fail "the Arabic run stored no Eastern digits"

# The same child on an English desktop: a level with Western digits, read left to right.
run "an English level after the Arabic run shows Western digits" en \
    'expect-scene Level1.2\ntap LevelCanvas/Stages/Intro/ContinueButton\ntap LevelCanvas/Stages/Tutorial/ContinueButton\nexpect-text 0 × 1 = ?\nanswer correct\nquit\n' \
    --level 1.2
stored | grep '^GameState.NumbersFormat' | grep -q EastArabic || fail "the English run forgot the Arabic choice"

# Testers' runs in Arabic and German: nothing of the numbers format is written.
fresh="$work/fresh"
for language in ar de; do
    rm -rf "$work/data"
    run "a --language $language run on the title" en 'expect-scene Title\nwait 2\nquit\n' --language "$language"
    stored > "$work/after-$language"
    if grep -q 'NumbersFormat' "$work/after-$language"; then
        fail "--language $language stored:"; grep 'NumbersFormat' "$work/after-$language"
    fi
done

exit $((failures > 0))
