#!/usr/bin/env bash
# Kills --import-data with SIGKILL at random moments and checks that each kill left the
# player's data either as it was or as the whole import makes it, never a mix (the file's
# progress with the old coins). The old data: level 1.2 played; the file: the export of
# another folder where level 1.4 was played as well.
#
# Usage: kill-import.sh GAME [KILLS]   (40 kills unless given; KILL_IMPORT_SEED repeats
# the moments of an earlier run)
set -u
game="$1"
kills="${2:-40}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
seed="${KILL_IMPORT_SEED:-$(( $(date +%s) % 32768 ))}"
RANDOM=$seed
echo "kill moments drawn with KILL_IMPORT_SEED=$seed"

play() { # data folder, level, script
    "$game" --headless --seed 2 --level "$2" --data-dir "$1" --automation "$3" > /dev/null 2>&1 ||
        { echo "FAIL: level $2 cannot be played"; exit 1; }
}
play "$work/old" 1.2 "$here/play-level-1.2.txt"
play "$work/other" 1.2 "$here/play-level-1.2.txt"
play "$work/other" 1.4 "$here/play-level-1.4.txt"
"$game" --data-dir "$work/other" --export-data "$work/import.json" > /dev/null || { echo "FAIL: export"; exit 1; }
# Many settings besides, so that the import takes long enough for kills to land in it.
python3 - "$work/import.json" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
for i in range(3000):
    data["Settings.Filler%04d" % i] = i
# What the koala wears goes with the rest in the one step.
for key, item in (("inventory_hat_selected_item", "hat_cap"), ("inventory_hammer_selected_item", "hammer_wood")):
    data[key] = item
    data["#hollowpine-tables-player-data"]["encrypted"].append(key)
json.dump(data, open(sys.argv[1], "w"), indent=1)
PY
"$game" --data-dir "$work/old" --export-data "$work/old.json" > /dev/null || { echo "FAIL: export"; exit 1; }

now_us() { echo $(( $(date +%s%N) / 1000 )); }
# One whole import tells what the new data is and how long an import lasts here.
cp -a "$work/old" "$work/new"
start=$(now_us)
"$game" --data-dir "$work/new" --import-data "$work/import.json" > /dev/null || { echo "FAIL: the import fails"; exit 1; }
length=$(( $(now_us) - start ))
"$game" --data-dir "$work/new" --export-data "$work/new.json" > /dev/null || { echo "FAIL: export"; exit 1; }
echo "one import lasts ${length} us"

same() { # two exports: equal as JSON
    python3 -c 'import json, sys; sys.exit(json.load(open(sys.argv[1])) != json.load(open(sys.argv[2])))' "$1" "$2"
}
if same "$work/old.json" "$work/new.json"; then echo "FAIL: the import changes nothing"; exit 1; fi

killed=0 old=0 new=0 run=0
while (( killed < kills && run < kills * 4 )); do
    run=$((run + 1))
    rm -rf "$work/d"
    cp -a "$work/old" "$work/d"
    # A little past the whole import too, so that some kills land after its last step.
    delay=$(( RANDOM * (length + length / 8) / 32768 ))
    "$game" --data-dir "$work/d" --import-data "$work/import.json" > /dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
    kill -KILL "$pid" 2> /dev/null
    { wait "$pid"; } 2> /dev/null
    status=$?
    if (( status == 128 + 9 )); then
        killed=$((killed + 1))
    elif (( status != 0 )); then
        echo "FAIL: import $run ended with status $status"; exit 1
    fi
    if ! "$game" --data-dir "$work/d" --export-data "$work/after.json" > /dev/null 2> "$work/after.err"; then
        echo "FAIL: after kill $run the data cannot be exported"; cat "$work/after.err"; exit 1
    fi
    if same "$work/after.json" "$work/old.json"; then
        old=$((old + 1))
    elif same "$work/after.json" "$work/new.json"; then
        new=$((new + 1))
    else
        echo "FAIL: after run $run (status $status, ${delay} us) the data is neither the old nor the new"
        python3 -c 'import json, sys
a, o, n = (json.load(open(p)) for p in sys.argv[1:])
for k in sorted(set(a) | set(o) | set(n)):
    if a.get(k) != o.get(k) or a.get(k) != n.get(k): print("   ", k, "old" if a.get(k) == o.get(k) else "new" if a.get(k) == n.get(k) else "neither")' \
            "$work/after.json" "$work/old.json" "$work/new.json"
        exit 1
    fi
done
echo "ok: $killed of $run imports killed; afterwards $old held the old data and $new the new, none a mix"
(( killed >= kills / 2 )) || { echo "FAIL: only $killed runs were still going when killed"; exit 1; }
