#!/usr/bin/env bash
# The game's SVG pictures are drawn by its rasterizer program and kept in the user's cache
# folder: librsvg, cairo and libxml2 never map into the game's window, and a second start
# with that cache draws the same first screen without the program at all.
# Then the cache as someone else may have left it (entries changed, a FIFO, a link in
# place of its folder), and a rasterizer program that hangs: the game draws its own
# pictures, touches nothing outside the cache, and never stops framing.
# Usage: rasterizer.sh GAME
set -u
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CACHE_HOME="$work/cache"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The window's pictures come while it frames: the screenshot waits long enough for all.
printf 'wait 3\nscreenshot first\nwait 1\nquit\n' > "$work/first.txt"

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

pictures="$(find "$work/cache" -mindepth 3 -maxdepth 3 -type d)"   # .../pictures/librsvg-<version>
version="$(basename "$pictures")"
entries() { find "$1" -type f -name '*-*-*x*.*' ! -name '*.part*'; }
# Every file of a folder, its mode and its content, without following links.
listing() { (cd "$1" && find . -printf '%p %y %m %l\n' | sort && find . -type f -exec sha256sum {} + | sort); }
run() { # label [script]; the game gets 60 s
    timeout -k 5 60 "$game" --seed 2 --data-dir "$work/d-$1" --screenshot-dir "$work/$1" --automation "$work/${2:-first}.txt" \
        > "$work/$1.out" 2>&1
}

# Entries changed under valid headers, a FIFO and a foreign mode in place of entries:
# each is drawn again, and nothing waits on the FIFO.
cp -a "$work/cache" "$work/tampered"
mapfile -t kept < <(entries "$work/tampered")
for entry in "${kept[@]:2}"; do   # the last bytes of each picture's pixels, changed
    size=$(stat -c %s "$entry")
    printf '\x5a\x5a\x5a\x5a' | dd of="$entry" bs=1 seek=$((size - 6)) conv=notrunc status=none
done
rm "${kept[0]}"; mkfifo "${kept[0]}"
chmod 666 "${kept[1]}"
XDG_CACHE_HOME="$work/tampered" run tampered; status=$?
[[ $status -eq 0 ]] && echo "ok: a changed cache neither holds nor ends the game" || fail "the game on a changed cache ended with $status"
cmp -s "$work/cold/first.png" "$work/tampered/first.png" && echo "ok: changed entries are drawn again, not shown" ||
    fail "the screen drawn from a changed cache differs from the drawn one"

# The version folder replaced by a link to a folder of the player's: the game writes
# nothing there, removes nothing, and draws without the cache.
mkdir -p "$work/linked/hollowpine-tables/pictures" "$work/outside"
chmod 700 "$work/linked/hollowpine-tables" "$work/linked/hollowpine-tables/pictures"
echo "seven times eight" > "$work/outside/homework.txt"
cp "${kept[3]}" "$work/outside/"   # a file with an entry's name, as if the cache's
ln -s "$work/outside" "$work/linked/hollowpine-tables/pictures/$version"
before="$(listing "$work/outside")"
XDG_CACHE_HOME="$work/linked" run linked || fail "the game with a linked cache folder ended with $?"
[[ "$(listing "$work/outside")" == "$before" ]] && echo "ok: nothing outside the cache is touched" ||
    fail "the game changed files the link points to"
grep -q 'is not used' "$work/linked.out" && echo "ok: the linked folder is refused with a warning" ||
    fail "no warning about the linked folder"
cmp -s "$work/cold/first.png" "$work/linked/first.png" || fail "the screen drawn without the cache differs"

# Under umask 000 the cache is still the player's alone.
(umask 000; XDG_CACHE_HOME="$work/private-cache" run private) || fail "the game under umask 000 ended with $?"
wide="$(find "$work/private-cache" -mindepth 1 \( -type d ! -perm 700 -o -type f ! -perm 600 \) -printf '%m %p\n')"
[[ -z "$wide" ]] && echo "ok: folders 0700 and files 0600 under umask 000" || fail "others may reach: $wide"

# A rasterizer program that reads its requests and never answers: the game frames on,
# gives it up once, and shows checkerboards.
printf '#!/bin/sh\nexec cat > /dev/null\n' > "$work/hanging.sh"; chmod +x "$work/hanging.sh"
# Its frames go on past the time it is given up (a few seconds).
printf 'wait 8\nscreenshot first\nwait-frames 30\nquit\n' > "$work/long.txt"
HP_RASTERIZER="$work/hanging.sh" XDG_CACHE_HOME="$work/hung-cache" run hung long; status=$?
[[ $status -eq 0 ]] && echo "ok: a hung rasterizer does not hold the game" || fail "the game with a hung rasterizer ended with $status"
[[ -f "$work/hung/first.png" ]] && ! cmp -s "$work/cold/first.png" "$work/hung/first.png" &&
    echo "ok: checkerboards in place of the pictures" || fail "no screenshot with checkerboards"
warned=$(grep -c 'cannot load picture\|stopped answering' "$work/hung.out")
[[ $warned -eq 1 ]] && echo "ok: one warning for the hung program" || fail "$warned warnings for the hung program"

# What the program says of a failure reaches the log with its control bytes escaped.
printf '#!/bin/sh\nwhile read -r l; do printf "error \\033]0;owned\\007\\033[2Jnope\\n"; done\n' > "$work/rude.sh"; chmod +x "$work/rude.sh"
HP_RASTERIZER="$work/rude.sh" XDG_CACHE_HOME="$work/rude-cache" run rude || fail "the game with a rude rasterizer ended with $?"
if grep -q $'\x1b' "$work/rude.out"; then fail "a control byte of the program reached the log"
elif grep -qF '\x1b]0;owned\x07\x1b[2Jnope' "$work/rude.out"; then echo "ok: the program's error is logged escaped"
else fail "the program's error is not in the log"; grep 'cannot load' "$work/rude.out" | head -2; fi

[[ $failures -eq 0 ]] || exit 1
