#!/bin/bash
# Shows that the window draws what the headless run draws: the same still screen (level
# 1.2 waiting on its first task) is taken from a real window under Xvfb, once with xwd
# (what the X server shows) and once through the game's own screenshot, and compared
# pixel by pixel with the headless screenshot.
#
#   bench/window-screenshot.sh [GAME] [extra game options...]
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$here/build/hollowpine-tables}
[ $# -gt 0 ] && shift
extra=("$@")

XVFB_COMMANDS="Xvfb xwd" XVFB_PACKAGES="xvfb x11-apps" XVFB_FIRST_DISPLAY=80 . "$here/bench/xvfb.sh"

cat >"$work/level.txt" <<EOF
expect-scene Level1.2
tap-label Continue
tap-label Let's go
wait 3
screenshot still
wait 60
quit
EOF

# The window: the game's own screenshot after 3 s on the task, xwd a little later.
mkdir -p "$work/window" "$work/headless"
DISPLAY=":$display" SDL_AUDIODRIVER=dummy "$game" --verbose --data-dir "$work/data-window" --level 1.2 --seed 5 \
    --automation "$work/level.txt" --screenshot-dir "$work/window" "${extra[@]}" >"$work/window.out" 2>&1 &
game_pid=$!
for _ in $(seq 200); do
    [ -e "$work/window/still.png" ] && break
    sleep 0.1
done
sleep 1
DISPLAY=":$display" xwd -silent -name "Hollowpine Tables" -out "$work/window/xwd.xwd"
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=
grep 'drawing with' "$work/window.out" || true

# The headless run of the same script.
SDL_AUDIODRIVER=dummy timeout 120 "$game" --headless --data-dir "$work/data-headless" --level 1.2 --seed 5 \
    --automation "$work/level.txt" --screenshot-dir "$work/headless" >"$work/headless.out" 2>&1 || true

python3 - "$work/headless/still.png" "$work/window/still.png" "$work/window/xwd.xwd" <<'EOF'
import struct, sys, zlib

def png(path):
    data = open(path, 'rb').read()
    pos, idat = 8, b''
    while pos < len(data):
        size, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        pos += 12 + size
        if kind == b'IHDR':
            width, height, _, colour = struct.unpack('>IIBB', body[:10])
        elif kind == b'IDAT':
            idat += body
    bpp = {6: 4, 2: 3}[colour]
    raw, stride = zlib.decompress(idat), width * bpp
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = previous[x]
            c = previous[x - bpp] if x >= bpp else 0
            if kind == 1: line[x] = (line[x] + a) & 255
            elif kind == 2: line[x] = (line[x] + b) & 255
            elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([bytes(line[i:i + 3]) for i in range(0, stride, bpp)])
        previous = line
    return width, height, [p for row in rows for p in row]

def xwd(path):
    data = open(path, 'rb').read()
    header = struct.unpack('>25I', data[:100])
    size, width, height, order, bits, line = header[0], header[4], header[5], header[7], header[11], header[12]
    colours = header[19]
    assert bits == 32, 'a 32-bit visual is expected'
    at = size + colours * 12
    pixels = []
    for y in range(height):
        row = data[at + y * line:at + y * line + width * 4]
        for x in range(width):
            p = row[x * 4:x * 4 + 4]
            pixels.append(bytes((p[2], p[1], p[0])) if order == 0 else bytes((p[1], p[2], p[3])))
    return width, height, pixels

def compare(name, a, b):
    if a[:2] != b[:2]:
        print(f'{name}: sizes differ, {a[0]}x{a[1]} against {b[0]}x{b[1]}')
        return False
    differing = sum(1 for p, q in zip(a[2], b[2]) if p != q)
    print(f'{name}: {a[0]}x{a[1]}, {differing} of {len(a[2])} pixels differ')
    return differing == 0

headless = png(sys.argv[1])
same = compare('game screenshot of the window vs headless', png(sys.argv[2]), headless)
same = compare('xwd of the window vs headless', xwd(sys.argv[3]), headless) and same
sys.exit(0 if same else 1)
EOF
