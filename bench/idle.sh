#!/bin/bash
# What the windowed game costs while nothing on its screen moves, under its own Xvfb
# (installed when missing):
#   - the start: when the window was shown (mapped), when the first frame was presented
#     and when the first frame with content (not one colour) was, when the first screen
#     settled, how many shared libraries the game had loaded, whether the rasterizer
#     helper ran and the game's peak memory, on a first start (empty picture cache and
#     data folder) and on warm ones (the cache and the data the first start left): one,
#     or IDLE_START_RUNS of them with their medians;
#   - the first screen, the map (while its help hand moves, and once it rests) and a level
#     waiting for an answer, at 1280 x 720 and in full screen: the CPU of the game and of
#     the X server, the wake-ups a second of each of the game's threads (context switches
#     from /proc), the peak memory and whether the helper ran;
#   - the level at 1280 x 720 once the koala has said its lines (the level's start and
#     the task read aloud take the first seconds), with the music on and switched off,
#     and the first screen with the music switched off (the sound device closes after a
#     few seconds of silence).
# The presents are noted by a small library preloaded into the game that writes down the
# time of every present and whether its frame had content; the helper's starts by a
# wrapper named in HP_RASTERIZER.
#
#   bench/idle.sh [GAME] [extra game options...]
#
# GAME is the binary (build/hollowpine-tables unless given); extra options go to every
# run of it (for example --renderer accelerated). IDLE_START_ONLY=1 measures the starts
# only; IDLE_ONLY, a regular expression, runs only the measurements whose names it matches
# (IDLE_ONLY='first-screen|level-1280'). The start runs fill the picture cache the others
# share: without them the first screen is measured on a first start, with the rasterizer
# helper closing in its window (a wake a second until it has been idle three seconds),
# so name start-first too to measure a still screen (IDLE_ONLY='start-first|first-screen').
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$here/build/hollowpine-tables}
[ $# -gt 0 ] && shift
extra=("$@")
settle=${IDLE_SETTLE_SECONDS:-6}     # from the start until the screen is still
said=${IDLE_SAID_SECONDS:-20}        # from the start of a level until its lines are said
measure=${IDLE_MEASURE_SECONDS:-10}
start_runs=${IDLE_START_RUNS:-1}      # warm starts measured

if [ ! -x "$game" ]; then
    echo "idle.sh: no game binary at $game (build it first)" >&2
    exit 2
fi
helper=$(dirname "$game")/hollowpine-tables-rasterize
. "$here/bench/xvfb.sh"

ticks=$(getconf CLK_TCK)
export XDG_CACHE_HOME="$work/cache"   # empty at the first start, warm afterwards

# The helper wrapper notes each start of the rasterizer.
cat >"$work/helper.sh" <<SCRIPT
#!/bin/sh
echo started >>"$work/helper-starts"
exec "$helper" "\$@"
SCRIPT
chmod +x "$work/helper.sh"
helper_starts() { [ -e "$work/helper-starts" ] && wc -l <"$work/helper-starts" || echo 0; }

# User plus system time of a process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# "tid name switches nanoseconds" for every thread of the process (the first thread is
# "main"): its time on a CPU from the scheduler's statistics, finer than clock ticks.
thread_switches() {
    local task name ns
    for task in /proc/"$1"/task/*; do
        name=$(tr ' ' _ <"$task/comm")
        [ "${task##*/}" = "$1" ] && name=main
        if [ -r "$task/schedstat" ]; then ns=$(awk '{ print $1 }' "$task/schedstat")
        else ns=$(awk -v t="$ticks" '{ printf "%.0f", ($14 + $15) * 1e9 / t }' "$task/stat"); fi
        awk -v tid="${task##*/}" -v name="$name" -v ticks="$ns" \
            '/^(voluntary|nonvoluntary)_ctxt_switches/ { n += $2 } END { print tid, name, n, ticks }' "$task/status"
    done 2>/dev/null
}

# Wake-ups a second (and CPU) of each thread between two thread_switches listings.
wakeups() {
    awk -v s="$3" 'NR == FNR { before[$1] = $3; cpu[$1] = $4; next }
        { n = $3 - ($1 in before ? before[$1] : 0); c = $4 - ($1 in cpu ? cpu[$1] : 0)
          printf "%s%s %.1f/s (%.3f %%)", sep, $2, n / s, 100 * c / 1e9 / s; sep = ", "; total += n; all += c }
        END { printf "; all %.1f/s (%.3f %%)\n", total / s, 100 * all / 1e9 / s }' "$1" "$2"
}

# Starts the game with the given options in the background (game_pid).
launch() {
    local name=$1
    shift
    mkdir -p "$work/data-$name"
    DISPLAY=":$display" SDL_AUDIODRIVER=dummy HP_RASTERIZER="$work/helper.sh" \
        "$game" --data-dir "$work/data-$name" "${extra[@]}" "$@" >"$work/$name.out" 2>&1 &
    game_pid=$!
}

alive() {
    if ! kill -0 "$game_pid" 2>/dev/null; then
        echo "idle.sh: the game ended early in '$1':" >&2
        cat "$work/$1.out" >&2
        exit 1
    fi
}

# Measures the running game for the given seconds and prints one line.
window() {
    local name=$1 seconds=$2 helpers0
    helpers0=$(helper_starts)
    local game0 x0 game1 x1
    game0=$(cpu_ticks "$game_pid")
    x0=$(cpu_ticks "$xvfb_pid")
    thread_switches "$game_pid" >"$work/switches0"
    sleep "$seconds"
    alive "$name"
    game1=$(cpu_ticks "$game_pid")
    x1=$(cpu_ticks "$xvfb_pid")
    thread_switches "$game_pid" >"$work/switches1"
    local peak
    peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status")
    awk -v name="$name" -v g=$((game1 - game0)) -v x=$((x1 - x0)) -v t="$ticks" -v s="$seconds" -v peak="$peak" \
        -v helper=$(($(helper_starts) - helpers0)) 'BEGIN {
        printf "%-18s game CPU %6.2f %%   X server CPU %5.2f %%   peak memory %6.1f MB   helper %s\n",
               name, 100 * g / t / s, 100 * x / t / s, peak / 1024, (helper > 0 ? "ran" : "not run")
    }'
    printf '%-18s wake-ups: ' ""
    wakeups "$work/switches0" "$work/switches1" "$seconds"
}

stop() {
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

# Whether a measurement is wanted (IDLE_ONLY).
wanted() { [[ -z "${IDLE_ONLY:-}" || "$1" =~ ${IDLE_ONLY} ]]; }

# A data folder for a measurement with the music switched off, as a player would leave it.
music_off() {
    mkdir -p "$work/data-$1"
    printf '%s\n' '{"#hollowpine-tables-player-data": {"encrypted": [], "format": "hollowpine-tables-player-data", "version": 1}, "Settings.Music": 0}' >"$work/music-off.json"
    "$game" --data-dir "$work/data-$1" --import-data "$work/music-off.json" >/dev/null
}

# Settles (for IDLE_WAIT seconds when set), then measures one window.
measure() {
    local name=$1
    shift
    wanted "$name" || return 0
    launch "$name" "$@"
    sleep "${IDLE_WAIT:-$settle}"
    alive "$name"
    window "$name" "$measure"
    grep -i 'drawing with' "$work/$name.out" | head -1 | sed 's/^.*drawing with/                   drawing with/' || true
    stop
}

# The map: while the help hand moves (it comes 4 s after the map shows), then once it rests.
measure_map() {
    local name=$1
    shift
    wanted "$name" || return 0
    launch "$name" --scene Map "$@"
    sleep 4.6
    alive "$name"
    window "$name-hand" 1.8
    sleep 2
    window "$name-rested" "$measure"
    stop
}

# The level waits on its first task: the intro and the action's start are tapped through
# by the automation, which then only waits.
cat >"$work/level.txt" <<SCRIPT
expect-scene Level1.2
tap-label Continue
tap-label Let's go
wait $((measure + settle + 30))
quit
SCRIPT

# The presents' times, and whether each frame had content (more than one colour: 1, one
# colour: 0); and when the window was shown (2).
cat >"$work/present.c" <<'SOURCE'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
// The leading fields of SDL2's SDL_Surface and SDL_PixelFormat.
typedef struct { uint32_t format; void* palette; uint8_t bits; uint8_t bytes; } Format;
typedef struct { uint32_t flags; Format* format; int w, h, pitch; void* pixels; } Surface;
static FILE* out;
static int seen;  // a frame with content was seen: no more looking
static int OneColour(const unsigned char* pixels, int w, int h, int pitch, int bytes) {
    if (!pixels || w <= 0 || h <= 0 || bytes != 4) return 0;
    const uint32_t first = *(const uint32_t*)pixels & 0xffffffu;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = (const uint32_t*)(pixels + (size_t)y * pitch);
        for (int x = 0; x < w; ++x)
            if ((row[x] & 0xffffffu) != first) return 0;
    }
    return 1;
}
static void Note(int content) {
    if (!out) out = fopen(getenv("IDLE_PRESENT_LOG"), "w");
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    if (content == 1) seen = 1;
    if (out) fprintf(out, "%ld.%09ld %d\n", (long)now.tv_sec, now.tv_nsec, content), fflush(out);
}
static int SurfaceHasContent(void* window) {
    if (seen) return 1;
    static Surface* (*get)(void*);
    if (!get) get = (Surface * (*)(void*)) dlsym(RTLD_DEFAULT, "SDL_GetWindowSurface");
    Surface* surface = get ? get(window) : 0;
    return surface && !OneColour(surface->pixels, surface->w, surface->h, surface->pitch, surface->format->bytes);
}
int SDL_UpdateWindowSurface(void* window) {
    static int (*real)(void*);
    if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    const int content = SurfaceHasContent(window);
    const int result = real(window);
    Note(content);
    return result;
}
int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    static int (*real)(void*, const void*, int);
    if (!real) real = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    const int content = SurfaceHasContent(window);
    const int result = real(window, rects, count);
    Note(content);
    return result;
}
void SDL_ShowWindow(void* window) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_ShowWindow");
    real(window);
    Note(2);
}
void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    static int (*size)(void*, int*, int*);
    static int (*read)(void*, const void*, uint32_t, void*, int);
    if (!real) {
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
        size = (int (*)(void*, int*, int*))dlsym(RTLD_DEFAULT, "SDL_GetRendererOutputSize");
        read = (int (*)(void*, const void*, uint32_t, void*, int))dlsym(RTLD_DEFAULT, "SDL_RenderReadPixels");
    }
    int content = seen, w = 0, h = 0;
    if (!seen && size && read && size(renderer, &w, &h) == 0 && w > 0 && h > 0) {
        unsigned char* pixels = malloc((size_t)w * h * 4);
        // 0x16362004: SDL_PIXELFORMAT_ARGB8888
        if (pixels && read(renderer, 0, 0x16362004u, pixels, w * 4) == 0) content = !OneColour(pixels, w, h, w * 4, 4);
        free(pixels);
    }
    real(renderer);
    Note(content);
}
SOURCE

# The first frame, the first frame with content and the settling of the first screen;
# a second start goes on from the data folder of the first.
startup() {
    local name=$1 folder=${2:-$1}
    wanted "$name" || return 0
    if ! command -v cc >/dev/null 2>&1; then
        echo "$name (no C compiler: not measured)"
        return
    fi
    [ -e "$work/present.so" ] || cc -O2 -shared -fPIC "$work/present.c" -o "$work/present.so" -ldl
    local data="$work/data-$folder" span=3 helpers0
    helpers0=$(helper_starts)
    mkdir -p "$data"
    local t0
    t0=$(date +%s.%N)
    DISPLAY=":$display" SDL_AUDIODRIVER=dummy IDLE_PRESENT_LOG="$work/presents-$name" LD_PRELOAD="$work/present.so" \
        HP_RASTERIZER="$work/helper.sh" "$game" --data-dir "$data" "${extra[@]}" >"$work/$name.out" 2>&1 &
    game_pid=$!
    sleep "$span"
    alive "$name"
    local peak libraries
    peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$game_pid/status")
    # The shared libraries mapped (the preloaded note-taker left out).
    libraries=$(awk '$6 ~ /\.so/ && $6 !~ /present\.so$/ { print $6 }' "/proc/$game_pid/maps" | sort -u | wc -l)
    stop
    awk -v t0="$t0" -v span="$span" -v name="$name" -v peak="$peak" -v libraries="$libraries" \
        -v helper=$(($(helper_starts) - helpers0)) '
        $2 == 2 { if (shown == "") shown = $1 - t0; next }
        presents == 0 { first = $1 - t0 }
        $2 == 1 && content == "" { content = $1 - t0 }
        { presents++; last = $1 - t0; if (last > span - 1) late++ }
        END {
            if (presents == 0) { printf "%-18s nothing was presented\n", name; exit }
            printf "%-18s window shown %s, first present %.3f s, first frame with content %s, ", name,
                   shown == "" ? "never" : sprintf("%.3f s", shown), first,
                   content == "" ? "never" : sprintf("%.3f s", content)
            if (late > 0) printf "still presenting: %d frames in its last second", late
            else printf "first screen settled %.3f s (%d presents)", last, presents
            printf ", %d shared libraries, peak memory %.1f MB, helper %s\n", libraries, peak / 1024,
                   (helper > 0 ? "ran" : "not run")
        }' "$work/presents-$name" | tee -a "$work/starts"
}

# The medians of the warm starts' figures.
start_medians() {
    grep '^start-warm' "$work/starts" | awk '
        function median(list, count,    i, j, t) {
            for (i = 2; i <= count; i++)
                for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
            return count % 2 ? list[(count + 1) / 2] : (list[count / 2] + list[count / 2 + 1]) / 2
        }
        { n++
          for (i = 1; i < NF; i++) {
              if ($i == "shown") shown[n] = $(i + 1) + 0
              if ($i == "content") content[n] = $(i + 1) + 0
              if ($(i + 1) == "shared") libraries[n] = $i + 0
              if ($i == "memory") peak[n] = $(i + 1) + 0
          } }
        END { if (n > 0) printf "%-18s window shown %.3f s, first frame with content %.3f s, %d shared libraries, peak memory %.1f MB (medians of %d)\n",
                  "start-warm", median(shown, n), median(content, n), median(libraries, n), median(peak, n), n }'
}

echo "Idle cost under Xvfb (${measure} s each, after ${settle} s to settle; level-said after ${said} s)"
startup start-first
for _ in $(seq "$start_runs"); do startup start-warm start-first; done
if [ "$start_runs" -gt 1 ]; then start_medians; fi
if [ "${IDLE_START_ONLY:-0}" = 1 ]; then exit 0; fi
measure first-screen --verbose
measure_map map-1280x720
measure_map map-fullscreen --fullscreen
measure level-1280x720 --verbose --level 1.2 --seed 5 --automation "$work/level.txt"
measure level-fullscreen --verbose --fullscreen --level 1.2 --seed 5 --automation "$work/level.txt"
IDLE_WAIT=$said measure level-said --verbose --level 1.2 --seed 5 --automation "$work/level.txt"
wanted first-screen-music-off && music_off first-screen-music-off
measure first-screen-music-off --verbose
wanted level-said-music-off && music_off level-said-music-off
IDLE_WAIT=$said measure level-said-music-off --verbose --level 1.2 --seed 5 --automation "$work/level.txt"
