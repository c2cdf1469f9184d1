#!/usr/bin/env bash
# The game's SVG pictures are drawn by its rasterizer program and kept in the user's cache
# folder: librsvg, cairo and libxml2 never map into the game's window, and a second start
# with that cache draws the same first screen without the program at all.
# Usage: rasterizer.sh GAME
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

printf 'wait 1\nscreenshot first\nwait 2\nquit\n' > "$work/first.txt"

# First start, cache empty: the window runs on the wall clock, so its mappings can be read.
"$game" --seed 2 --data-dir "$work/d1" --screenshot-dir "$work/cold" --automation "$work/first.txt" \
    > "$work/cold.out" 2>&1 &
pid=$!
for _ in $(seq 50); do
    [[ -f "$work/cold/first.png" ]] && break
    sleep 0.1
done
if [[ -r "/proc/$pid/maps" ]]; then
    mapped=$(grep -oE 'lib(rsvg|cairo|xml2|pango)[^ ]*' "/proc/$pid/maps" | sort -u)
    [[ -z "$mapped" ]] && echo "ok: no SVG library in the game" || fail "the game maps: $mapped"
else
    fail "the game ended before its mappings could be read"
fi
wait "$pid" || fail "first start ended with $?"
[[ -f "$work/cold/first.png" ]] || fail "no screenshot of the first start"
entries=$(find "$work/cache" -name '*.pixels' | wc -l)
[[ $entries -gt 0 ]] && echo "ok: $entries pictures kept in the cache" || fail "nothing kept in the cache folder"

# Second start, with the program out of reach: everything comes from the cache.
HP_RASTERIZER="$work/no-such-program" "$game" --seed 2 --data-dir "$work/d2" --screenshot-dir "$work/warm" \
    --automation "$work/first.txt" > "$work/warm.out" 2>&1 || fail "second start ended with $?"
if grep -q 'cannot load picture' "$work/warm.out"; then
    fail "the second start needed the rasterizer:"; grep 'cannot load picture' "$work/warm.out" | head -3
fi
cmp -s "$work/cold/first.png" "$work/warm/first.png" && echo "ok: the cached screen is the drawn one" ||
    fail "the screen from the cache differs from the drawn one"

[[ $failures -eq 0 ]] || exit 1
