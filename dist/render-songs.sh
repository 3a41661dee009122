#!/bin/bash
# Renders every song of a data folder to Ogg Vorbis with FluidSynth and the
# TimGM6mb soundfont (web/MidiToOgg.cpp), for the builds that play no MIDI
# themselves (the web page, Windows): DATA/mid/NAME.ogg takes the place of
# DATA/mid/NAME.mid. The renderer is compiled in WORK.
#   dist/render-songs.sh DATA WORK
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data="$1"
work="$2"
soundfont=/usr/share/sounds/sf2/TimGM6mb.sf2
mkdir -p "$work"
g++ -O2 -std=c++20 -Wall -Wextra -I"$root" "$root/web/MidiToOgg.cpp" "$root/tools/assets/AudioFiles.cpp" \
    $(pkg-config --cflags --libs fluidsynth vorbisenc vorbis ogg) -o "$work/midi-to-ogg"
# One song per core at a time.
find "$data/mid" -maxdepth 1 -name '*.mid' -print0 |
    xargs -0 -r -P "$(nproc)" -I{} sh -c 'song="$1"; "$2" "$3" "$song" "${song%.mid}.ogg" && rm "$song"' \
        sh {} "$work/midi-to-ogg" "$soundfont"
if compgen -G "$data/mid/*.mid" >/dev/null; then
    echo "dist/render-songs.sh: some songs could not be rendered" >&2
    exit 1
fi
