#!/bin/bash
# Plays screens.replay headless with a freshly generated data folder and
# leaves the screenshots (PNG) in OUT.
#   tests/tools/screens/screens.sh [BUILD] [OUT]   defaults: build, screens-out
# BUILD must hold karsolde-assets and karsolde-replay.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build}" && pwd)"
out="${2:-screens-out}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
rm -rf "$out/data" "$out/sav" "$out"/*.png
"$build/karsolde-assets" "$out/data"
cd "$out"
"$build/karsolde-replay" "$here/screens.replay"
ls "$out"/*.png
