# Sourced by the wardrobe's journeys (inventory.sh, gumball.sh) once they have set `game`
# (the binary), `work` (a scratch folder) and `journey_seed` (the game's --seed). fail()
# counts a failure; the journey ends with `exit $((failures > 0))`.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() { # description, data folder, script file, extra arguments...
    local what="$1" data="$2" script="$3"
    shift 3
    if timeout 300 "$game" --headless --seed "$journey_seed" --data-dir "$data" --screenshot-dir "$work/shots" \
        --automation "$script" "$@" > "$work/out" 2> "$work/err"; then
        echo "ok: $what"
    else
        fail "$what (exit $?)"; grep -v '^\[info\]' "$work/err" | tail -5
    fi
}
script() { # name, text -> the file
    printf '%s\n' "$2" > "$work/$1.txt"
    echo "$work/$1.txt"
}
