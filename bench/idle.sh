#!/bin/bash
# What the windowed game costs while nothing on its screen moves: the CPU of the game and
# of the X server over 10 s, and the game's peak resident memory, on the first screen and
# in a level that waits for an answer. Also when the first frame is shown and when the
# first screen has settled (its last present), noted by a small library preloaded into
# the game that writes down the time of every present. Runs on its own Xvfb (installed
# when missing).
#
#   bench/idle.sh [GAME] [extra game options...]
#
# GAME is the binary (build/hollowpine-tables unless given); extra options go to every
# run of it (for example --renderer accelerated).
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$here/build/hollowpine-tables}
[ $# -gt 0 ] && shift
extra=("$@")
settle=${IDLE_SETTLE_SECONDS:-6}     # from the start until the screen is still
measure=${IDLE_MEASURE_SECONDS:-10}

if [ ! -x "$game" ]; then
    echo "idle.sh: no game binary at $game (build it first)" >&2
    exit 2
fi
. "$here/bench/xvfb.sh"

ticks=$(getconf CLK_TCK)

# User plus system time of a process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Runs the game with the given options, waits for it to settle, then measures.
measure() {
    local name=$1
    shift
    local data="$work/data-$name"
    mkdir -p "$data"
    DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$game" --data-dir "$data" "${extra[@]}" "$@" \
        >"$work/$name.out" 2>&1 &
    game_pid=$!
    sleep "$settle"
    if ! kill -0 "$game_pid" 2>/dev/null; then
        echo "idle.sh: the game ended early in '$name':" >&2
        cat "$work/$name.out" >&2
        exit 1
    fi
    local game0 x0 game1 x1
    game0=$(cpu_ticks "$game_pid")
    x0=$(cpu_ticks "$xvfb_pid")
    sleep "$measure"
    game1=$(cpu_ticks "$game_pid")
    x1=$(cpu_ticks "$xvfb_pid")
    local peak threads
    peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status")
    threads=$(awk '/^Threads/ { print $2 }' "/proc/$game_pid/status")
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
    awk -v name="$name" -v g=$((game1 - game0)) -v x=$((x1 - x0)) -v t="$ticks" -v s="$measure" \
        -v peak="$peak" -v threads="$threads" 'BEGIN {
        printf "%-12s game CPU %6.2f %%   X server CPU %5.2f %%   peak memory %6.1f MB   threads %s\n",
               name, 100 * g / t / s, 100 * x / t / s, peak / 1024, threads
    }'
    grep -i 'drawing\|renderer' "$work/$name.out" | head -3 | sed 's/^/             /' || true
}

# The level waits on its first task: the intro and the action's start are tapped through
# by the automation, which then only waits.
cat >"$work/level.txt" <<EOF
expect-scene Level1.2
tap-label Continue
tap-label Let's go
wait $((measure + settle + 30))
quit
EOF

# The first frame and the settling of the first screen, from the presents' times.
startup() {
    if ! command -v cc >/dev/null 2>&1; then
        echo "start        (no C compiler: not measured)"
        return
    fi
    cat >"$work/present.c" <<'SOURCE'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    static FILE* out;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    if (!out) out = fopen(getenv("IDLE_PRESENT_LOG"), "w");
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    if (out) fprintf(out, "%ld.%09ld\n", (long)now.tv_sec, now.tv_nsec), fflush(out);
}
SOURCE
    cc -O2 -shared -fPIC "$work/present.c" -o "$work/present.so" -ldl
    local data="$work/data-start" window=3
    mkdir -p "$data"
    local t0
    t0=$(date +%s.%N)
    DISPLAY=":$display" SDL_AUDIODRIVER=dummy IDLE_PRESENT_LOG="$work/presents" LD_PRELOAD="$work/present.so" \
        timeout "$window" "$game" --data-dir "$data" "${extra[@]}" >/dev/null 2>&1 || true
    awk -v t0="$t0" -v window="$window" '
        NR == 1 { first = $1 - t0 }
        { last = $1 - t0; if (last > window - 1) late++ }
        END {
            if (NR == 0) { print "start        nothing was presented"; exit }
            if (late > 0) printf "start        first frame %.3f s, still presenting: %d frames in its last second\n", first, late
            else printf "start        first frame %.3f s, first screen settled %.3f s (%d presents)\n", first, last, NR
        }' "$work/presents"
}

echo "Idle cost under Xvfb (${measure} s each, after ${settle} s to settle)"
startup
measure first-screen --verbose
measure level --verbose --level 1.2 --seed 5 --automation "$work/level.txt"
