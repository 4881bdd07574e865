#!/usr/bin/env bash
# Runs ./run.sh as the README tells a newcomer to, headless, with the programs of an already built preset,
# and checks that it reached the game stage: rc 0, the pictures the README names, and a game picture that
# shows a scene (many colours), not a blank or one-colour frame.
# usage: scripts/test-run-sh.sh <source dir> <preset> <work folder> [a data folder the kit made]
# With a made folder it starts from a copy of it, as a second ./run.sh finds the folder the first one made.
set -euo pipefail
src=$1 preset=$2 work=$3 made=${4:-}
rm -rf "$work" && mkdir -p "$work"
if [ -n "$made" ]; then
  cp -a "$made" "$work/data" && touch "$work/data/.made"
fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
log="$work/run.log"
# No display: the client plays the road into the game itself, as the README says, checking its frames'
# shortcuts against whole pictures as every test does.
if ! (cd "$src" && env -u DISPLAY -u WAYLAND_DISPLAY QL_VERIFY_ROWS=1 QL_PRESET="$preset" QL_DATA="$work/data" QL_PORT="$port" \
      SDL_AUDIODRIVER=dummy ./run.sh) >"$log" 2>&1; then
  echo "run.sh failed:"; tail -n 40 "$log"; exit 1
fi
for shot in splash.png login.png newrole_map.png newrole.png game.png; do
  [ -s "$work/data/vizud/$shot" ] || { echo "run.sh wrote no $shot"; tail -n 40 "$log"; exit 1; }
done
# Counts the distinct colours of an 8-bit RGB or RGBA PNG (the client writes those), with zlib alone.
python3 - "$work/data/vizud/game.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
pos, idat, width, height, channels = 8, b'', 0, 0, 0
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + n]
    if kind == b'IHDR':
        width, height, depth, colour = struct.unpack('>IIBB', body[:10])
        assert depth == 8 and colour in (2, 6), f'depth {depth} colour type {colour}'
        channels = 3 if colour == 2 else 4
    elif kind == b'IDAT':
        idat += body
    pos += 12 + n
raw, stride = zlib.decompress(idat), width * channels
prev, colours = bytearray(stride), set()
for y in range(height):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - channels] if i >= channels else 0
        b, c = prev[i], prev[i - channels] if i >= channels else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    if y % 4 == 0:
        colours.update(bytes(line[x:x + 3]) for x in range(0, stride, channels * 4))
    prev = line
print(f'game.png {width}x{height}, {len(colours)} colours sampled')
sys.exit(0 if (width, height) == (800, 600) and len(colours) >= 64 else 1)
PY
