#!/usr/bin/env bash
# Generates the game's interface and answer sounds with sox into Content/Audio/.
# Every sound is mono, 22050 Hz, 16-bit, well under a second: short and friendly,
# and the wrong-answer sound stays soft and low so that a mistake never feels punished.
# Usage: tools/make-sounds.sh [output-dir]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$here/Content/Audio}"
command -v sox >/dev/null || { echo "make-sounds: sox is needed (apt-get install sox)" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# No dither: the same script always writes the same bytes, so the files diff cleanly.
format=(-D -r 22050 -c 1 -b 16)

# note FILE SECONDS FREQUENCY DELAY [EXTRA SYNTH ARGS...]: one soft bell-like note
# (a sine with a quiet octave above it), starting DELAY seconds into the file.
note() {
  local file=$1 length=$2 frequency=$3 delay=$4
  shift 4
  sox -r 22050 -c 2 -n "${format[@]}" "$file" synth "$length" sine "$frequency" sine "$(awk "BEGIN{print $frequency*2}")" "$@" \
    remix 1v0.8,2v0.2 fade q 0.004 "$length" "$(awk "BEGIN{print $length*0.85}")" pad "$delay" 0
}

# Button tap: a tiny rounded pop that slides down a little.
sox "${format[@]}" -n "$out/ui_tap.wav" synth 0.06 sine 1300-800 fade q 0.002 0.06 0.05 gain -9

# Keypad digit: a short, light wooden tick, quieter than the tap so typing stays calm.
sox "${format[@]}" -n "$out/digit.wav" synth 0.045 triangle 1050 fade q 0.002 0.045 0.04 lowpass 3500 gain -12

# Correct answer: a rising C major arpeggio whose notes ring into each other.
note "$work/c1.wav" 0.30 523.25 0.00
note "$work/c2.wav" 0.30 659.25 0.08
note "$work/c3.wav" 0.30 783.99 0.16
note "$work/c4.wav" 0.45 1046.50 0.24
sox -m "$work"/c1.wav "$work"/c2.wav "$work"/c3.wav "$work"/c4.wav "${format[@]}" "$out/correct.wav" norm -4

# Wrong answer: two soft, low notes stepping gently down (a kind "hm-mm"), slow attack,
# no buzz and no harsh edges, and quieter than the celebration.
sox "${format[@]}" -n "$work/w1.wav" synth 0.22 sine 330 fade q 0.03 0.22 0.12
sox "${format[@]}" -n "$work/w2.wav" synth 0.32 sine 262 fade q 0.03 0.32 0.24
sox "$work/w1.wav" "$work/w2.wav" "${format[@]}" "$out/wrong.wav" lowpass 1200 norm -11

# Coin: the classic two-tone step up, with a little tremolo for shimmer.
note "$work/k1.wav" 0.09 987.77 0.00
note "$work/k2.wav" 0.32 1318.51 0.07 tremolo 28 35
sox -m "$work/k1.wav" "$work/k2.wav" "${format[@]}" "$out/coin.wav" norm -5

for f in ui_tap digit correct wrong coin; do
  printf '%-12s %s s\n' "$f.wav" "$(soxi -D "$out/$f.wav")"
done
