#!/bin/bash
# Plays screens.replay (a new game) and veteran.replay (a saved game of rank
# 8 with every permit and five of every unit type, written here into slot 1)
# headless with a freshly generated data folder, and leaves the screenshots
# (PNG) in OUT.
#   tests/tools/screens/screens.sh [BUILD] [OUT] [ja|en]
#   defaults: build, screens-out, ja
# BUILD must hold karsolde-assets and karsolde-replay (and, for en, the
# compiled catalogue in BUILD/locale).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build}" && pwd)"
out="${2:-screens-out}"
language="${3:-ja}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
rm -rf "$out/data" "$out/sav" "$out"/*.png
"$build/karsolde-assets" "$out/data"
cd "$out"
# A script in the chosen language: its first line says which.
replay() {
    { echo "lang $language"; cat "$here/$1"; } > "$out/$1"
    "$build/karsolde-replay" "$out/$1"
    rm "$out/$1"
}
replay screens.replay
# The veteran's save: the 1.02 header and blank, then the 344-byte game state.
rm -rf sav
mkdir sav
python3 - <<'PY'
import struct
state = struct.pack('<dB3x8i', 1.02, 0x20, 2, 8, 50000, 60, 1, 1, 0, 0)
state += struct.pack('<60i', *([5] * 60)) + struct.pack('<8i', *([-1] * 8))
state += bytes([1] * 10 + [0]) + bytes([1] * 10 + [0]) + bytes(2) + struct.pack('<i', 0)
assert len(state) == 344
open('sav/01.sav', 'wb').write(struct.pack('<d', 1.02) + b' ' + state)
PY
replay veteran.replay
ls "$out"/*.png
