# Sourced by the journeys that check what the game stored, after they set `game` (the
# binary) and `data` (a scratch folder). fail() counts a failure; the journey ends with
# `exit $((failures > 0))`.
player_data_checker="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/player_data_check.py"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Exports a data folder and runs Python checks over the export and its analytics events
# (the names the checks may use are listed in player_data_check.py).
check() { # description, data folder, checks
    local what="$1" folder="$2" checks="$3"
    rm -f "$data/export.json"
    "$game" --export-data "$data/export.json" --data-dir "$folder" > /dev/null || { fail "export for $what"; return; }
    if python3 "$player_data_checker" "$data/export.json" "$folder/analytics.db" <<< "$checks"; then
        echo "ok: $what"
    else
        fail "$what"
    fi
}
