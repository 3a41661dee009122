#!/bin/bash
# The game as WebAssembly, called by ../build.sh (which installs the packages
# listed by `web/build.sh packages` and builds the desktop tools first):
#   web/build.sh packages    the Debian packages the web build needs
#   web/build.sh web         the static site in build-web/site/
#   web/build.sh web-serve   the site on http://127.0.0.1:8000/
#   web/build.sh web-test    the site, played by headless Chromium
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build-web"
export NODE_PATH=/usr/share/nodejs
font=/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf
bitmaps=/usr/share/fonts/X11/misc

# The data folder as the page sees it: the game's data with every song
# rendered to Ogg, and the fonts at the paths the text code looks for them
# (IPA Mincho, and the Shinonome bitmap Mincho of 12, 14 and 16 pixels).
stage_data() {
    local stage="$out/stage"
    if [ -f "$out/stage.done" ] && [ "$out/stage.done" -nt build/karsolde-assets ] &&
        [ "$out/stage.done" -nt web/build.sh ]; then
        return 0
    fi
    echo "Making the page's data"
    rm -rf "$stage" && mkdir -p "$stage$(dirname "$font")" "$stage$bitmaps"
    cp "$font" "$stage$font"
    find "$bitmaps" -maxdepth 1 -regextype egrep \
        -regex '.*/shnm(k(12|14|16)min|(6x12|7x14|8x16)[ar])b?\.pcf\.gz' -exec cp {} "$stage$bitmaps" \;
    (cd "$stage" && "$root/build/karsolde-assets" data >/dev/null)
    dist/render-songs.sh "$stage/data" "$out"
    touch "$out/stage.done"
}

build_site() {
    dist/debian-sources.sh
    nice -n 10 web/build-deps.sh "$root"
    stage_data
    [ -f "$out/wasm/CMakeCache.txt" ] ||
        emcmake cmake -S web -B "$out/wasm" -DCMAKE_BUILD_TYPE=Release \
            -DKARSOLDE_DEPS="$out/deps/prefix" >/dev/null
    nice -n 10 cmake --build "$out/wasm" -j"$(nproc)"
    local site="$out/site"
    rm -rf "$site" && mkdir -p "$site"
    cp web/index.html "$out"/wasm/index.{js,wasm} "$site/"
    (cd "$out" && python3 /usr/share/emscripten/tools/file_packager.py site/data.data \
        --preload stage@/ --js-output=site/data.js >/dev/null 2>&1)
    local raw=0 gz=0 f
    for f in "$site"/*; do
        raw=$((raw + $(stat -c %s "$f")))
        gz=$((gz + $(gzip -9c "$f" | wc -c)))
    done
    echo "Site in build-web/site/: $((raw / 1024)) KiB, $((gz / 1024)) KiB gzip-compressed"
}

case "${1:-}" in
    packages)
        echo "emscripten dpkg-dev patch python3 libfluidsynth-dev timgm6mb-soundfont"
        echo "fonts-ipafont-mincho xfonts-shinonome chromium"
        # npm comes with some Node.js builds; Debian's own only when missing.
        command -v npm >/dev/null || echo "npm"
        ;;
    web) build_site ;;
    web-serve)
        build_site
        echo "Serving on http://127.0.0.1:8000/ (Ctrl+C stops)"
        exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$out/site"
        ;;
    web-test)
        build_site
        mkdir -p "$out/node"
        cp web/test/package.json web/test/package-lock.json "$out/node/"
        [ -d "$out/node/node_modules/puppeteer-core" ] ||
            (cd "$out/node" && npm ci --no-audit --no-fund >/dev/null)
        NODE_PATH="$out/node/node_modules" node web/test/browser-test.js "$out/site" build "$out/stage/data"
        ;;
    *)
        echo "usage: $0 packages|web|web-serve|web-test" >&2
        exit 2
        ;;
esac
