#!/bin/bash
# Renders every song of a data folder to Ogg Vorbis with FluidSynth and the
# TimGM6mb soundfont (build/karsolde-midi-to-ogg, which the desktop build
# makes), for the builds that play no MIDI themselves (the web page,
# Windows): DATA/mid/NAME.ogg takes the place of DATA/mid/NAME.mid.
#   dist/render-songs.sh DATA
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data="$1"
renderer="$root/build/karsolde-midi-to-ogg"
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
[ -x "$renderer" ] || { echo "dist/render-songs.sh: build $renderer first" >&2; exit 1; }
# One song per core at a time.
find "$data/mid" -maxdepth 1 -name '*.mid' -print0 |
    xargs -0 -r -P "$(nproc)" -I{} sh -c 'song="$1"; "$2" "$3" "$song" "${song%.mid}.ogg" && rm "$song"' \
        sh {} "$renderer" "$soundfont"
if compgen -G "$data/mid/*.mid" >/dev/null; then
    echo "dist/render-songs.sh: some songs could not be rendered" >&2
    exit 1
fi
