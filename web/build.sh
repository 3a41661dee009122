#!/bin/bash
# The game as WebAssembly, called by ../build.sh (which installs the packages
# listed by `web/build.sh packages` and builds the desktop tools first):
#   web/build.sh packages       the Debian packages the web build needs
#   web/build.sh test-packages  those the browser test needs besides
#   web/build.sh web            the static site in build-web/site/
#   web/build.sh web-serve      the site on http://127.0.0.1:8000/
#   web/build.sh web-test       the site, played by headless Chromium
#   web/build.sh service-worker SITE   the service worker for the site in the
#                               folder SITE, as `web` writes it (the browser
#                               test makes a second version of the site)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build-web"
export NODE_PATH=/usr/share/nodejs
font=/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf
bitmaps=/usr/share/fonts/X11/misc

# The data folder as the page sees it: the game's data with every song
# rendered to Ogg, and the fonts (stage_fonts). The songs stay out of the
# start-up package (data.data): the page fetches each when it first plays.
stage_data() {
    local stage="$out/stage"
    stage_fonts
    if [ -f "$out/stage.done" ] && [ "$out/stage.done" -nt build/karsolde-assets ] &&
        [ "$out/stage.done" -nt build/karsolde-midi-to-ogg ] && [ "$out/stage.done" -nt web/build.sh ]; then
        return 0
    fi
    echo "Making the page's data"
    rm -rf "$stage/data"
    (cd "$stage" && "$root/build/karsolde-assets" data >/dev/null)
    dist/render-songs.sh "$stage/data"
    touch "$out/stage.done"
}

# The fonts at the paths the text code looks for them (IPA Mincho, and the
# Shinonome bitmap Mincho of 12, 14 and 16 pixels), cut down to the glyphs of
# the game's text (web/game-text.py, web/font-subset.py), the bitmap fonts
# plain (data.data is compressed as a whole, and compresses them far better
# than each gzipped alone); made again when the text or the scripts change.
stage_fonts() {
    local stage="$out/stage" text="$out/game-text.txt"
    mkdir -p "$stage"
    web/game-text.py "$root" >"$text.new"
    if cmp -s "$text.new" "$text" && [ -f "$out/fonts.done" ] &&
        [ "$out/fonts.done" -nt web/font-subset.py ] && [ "$out/fonts.done" -nt web/build.sh ]; then
        rm "$text.new"
        return 0
    fi
    mv "$text.new" "$text"
    echo "Cutting the fonts down to the game's text"
    rm -rf "${stage:?}/usr" && mkdir -p "$stage$(dirname "$font")" "$stage$bitmaps"
    web/font-subset.py "$text" "$font" "$stage$font"
    find "$bitmaps" -maxdepth 1 -regextype egrep \
        -regex '.*/shnm(k(12|14|16)min|(6x12|7x14|8x16)[ar])b?\.pcf\.gz' | while read -r f; do
        plain=${f##*/}
        web/font-subset.py "$text" "$f" "$stage$bitmaps/${plain%.gz}" || exit 1
    done
    touch "$out/fonts.done"
}

# The data as three packages of the file packager: data.data, what the title
# needs (its fonts, the translations, the title's picture); rest.data, what
# comes soon after (the first town, the bold faces, the sounds); and
# later.data, the pictures a new game needs only past the first town's menu
# (later_files), everything but the songs. The page fetches the rest as
# soon as data.data and the program are in, and later.data right after it
# (page/gate.js, page/later.js); its start gate opens when the rest is in,
# and the game waits for a file of later.data only when it opens one before
# that package is in.
# The title's fonts: the outline font and the bitmap faces that are not bold.
# The title makes no bold face of a bitmap size, and every other screen
# comes after the gate, when the bold faces are in with the rest.
title_files() {
    (cd "$out/stage" && find usr -type f ! -name '*b.pcf' | sort)
    echo data/locale data/bmp/title.bmp
}
# The world map, the facilities' pictures but the town's own, the portraits
# and the battle's sheets.
later_files() {
    local name
    for name in WorldMap requestOffice store guild customs meka1 map mapmeka{1,2,3,4} mapenemy{1,2,3,4}; do
        echo "data/bmp/$name.bmp"
    done
}
package_data() {  # in build-web/site/
    local packager=/usr/share/emscripten/tools/file_packager.py f start=() later=() rest=()
    for f in $(title_files); do
        start+=("stage/$f@/$f")
        rest+=("stage/$f" "stage/$f/*")
    done
    for f in $(later_files); do
        later+=("stage/$f@/$f")
        rest+=("stage/$f")
    done
    (cd "$out" && python3 "$packager" site/data.data --preload "${start[@]}" \
        --js-output=site/data.js >/dev/null 2>&1 &&
        python3 "$packager" site/rest.data --preload stage@/ \
            --exclude '*/data/mid/*.ogg' "${rest[@]}" --js-output=site/rest.js >/dev/null 2>&1 &&
        python3 "$packager" site/later.data --preload "${later[@]}" \
            --js-output=site/later.js >/dev/null 2>&1)
}

# The site's files that are sent compressed, each beside its .gz and .br
# (web/serve.py picks what the browser takes); Ogg and PNG are compressed
# already.
precompress() {  # site
    local f
    find "$1" -type f ! -name '*.gz' ! -name '*.br' ! -name '*.ogg' ! -name '*.png' | while read -r f; do
        gzip -9 -n -k -f "$f" && brotli -q 11 -k -f "$f" || exit 1
    done
}

# The page modules a page's module imports (itself too), one a line, by name:
# the ones its page preloads.
module_graph() {  # page/MODULE.js
    local seen=" " todo=("$1") m
    while [ ${#todo[@]} -gt 0 ]; do
        m=${todo[0]}
        todo=("${todo[@]:1}")
        [[ "$seen" == *" $m "* ]] && continue
        seen+="$m "
        todo+=($(sed -n "s|^import .*'\./\([a-z-]*\.js\)';$|page/\1|p" "web/$m"))
    done
    printf '%s\n' $seen | sort
}

# What a first visit downloads before the title, compressed as served.
startup_size() {  # site
    local modules
    modules=$(module_graph page/main.js | sed 's/$/.br/')
    (cd "$1" && stat -c %s index.html.br index.js.br index.wasm.br data.js.br data.data.br $modules) |
        awk '{ s += $1 } END { print s }'
}

# The web app manifest (web/manifest.webmanifest) in each language of the
# page's texts (web/page/text.js), with its description in it: the page
# links the one of the language the game plays in.
manifests() {  # site
    node --input-type=module -e '
        import fs from "fs";
        const [template, texts, site] = process.argv.slice(1);
        const manifest = JSON.parse(fs.readFileSync(template, "utf8"));
        for (const [lang, text] of Object.entries((await import(texts)).kTexts)) {
            fs.writeFileSync(`${site}/manifest.${lang}.webmanifest`,
                             JSON.stringify({ lang, ...manifest, description: text.description }, null, 2) + "\n");
        }' web/manifest.webmanifest "$root/web/page/text.js" "$1"
}

# The service worker (web/sw.js) with what it keeps of this site: every
# file but itself, each with the start of its SHA-256 (so a new build with
# any file changed is a new worker).
service_worker() {  # site
    local files
    files=$(cd "$1" && find . -type f ! -name sw.js ! -name '*.gz' ! -name '*.br' -printf '%P\n' | sort |
        while read -r f; do printf '"%s":"%s"\n' "$f" "$(sha256sum "$f" | cut -c1-16)"; done | paste -sd,)
    rm -f "$1"/sw.js*
    sed "s|@FILES@|{$files}|" web/sw.js >"$1/sw.js"
}

build_site() {
    dist/debian-sources.sh
    nice -n 10 web/build-deps.sh "$root"
    stage_data
    # The translations the desktop build compiled, in the data's locale folder.
    rm -rf "$out/stage/data/locale" && cp -r build/locale "$out/stage/data/locale"
    # The web preset's folder; one configured from web/ alone, as it once
    # was, is made again.
    [ "$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$out/wasm/CMakeCache.txt" 2>/dev/null)" = "$root" ] ||
        rm -rf "$out/wasm"
    [ -f "$out/wasm/CMakeCache.txt" ] || emcmake cmake --preset web >/dev/null
    nice -n 10 cmake --build --preset web -j"$(nproc)"
    local site="$out/site"
    rm -rf "$site" && mkdir -p "$site/data/mid"
    cp "$out"/wasm/index.{js,wasm} "$out"/wasm/editor.{js,wasm} "$site/"
    manifests "$site"
    cp -r web/page "$site/page"
    # The game's page and the mission editor's, each with its modules.
    local page main
    for page in index:main editor:editor; do
        main=${page#*:} page=${page%:*}
        sed "s|@MODULES@|$(printf '<link rel="modulepreload" href="%s">' $(module_graph "page/$main.js"))|" \
            "web/$page.html" >"$site/$page.html"
    done
    package_data
    cp "$out"/stage/data/mid/*.ogg "$site/data/mid/"
    build/karsolde-icons "$site/icons" karsolde 192 512
    service_worker "$site"
    precompress "$site"
    local raw
    raw=$(find "$site" -type f ! -name '*.gz' ! -name '*.br' -printf '%s\n' | awk '{ s += $1 } END { print s }')
    echo "Site in build-web/site/: $((raw / 1024)) KiB; $(($(startup_size "$site") / 1024))" \
        "KiB brotli-compressed to download before the title"
}

case "${1:-}" in
    packages)
        echo "emscripten dpkg-dev patch python3 curl libfluidsynth-dev timgm6mb-soundfont"
        echo "fonts-ipafont-mincho xfonts-shinonome python3-fonttools pcf2bdf xfonts-utils brotli"
        ;;
    test-packages)
        echo "chromium"
        # npm comes with some Node.js builds; Debian's own only when missing.
        command -v npm >/dev/null || echo "npm"
        ;;
    web) build_site ;;
    service-worker) service_worker "$(cd "$OLDPWD" && realpath "$2")" ;;  # SITE as the caller named it
    web-serve)
        build_site
        exec web/serve.py "$out/site" 8000
        ;;
    web-test)
        build_site
        web/test/font-test.py "$root" "$out/stage"
        web/test/serve-test.py "$out/site"
        mkdir -p "$out/node"
        cp web/test/package.json web/test/package-lock.json "$out/node/"
        [ -d "$out/node/node_modules/puppeteer-core" ] ||
            (cd "$out/node" && npm ci --no-audit --no-fund >/dev/null)
        NODE_PATH="$out/node/node_modules" node web/test/browser-test.js "$out/site" build "$out/stage/data"
        ;;
    *)
        echo "usage: $0 packages|test-packages|web|web-serve|web-test|service-worker SITE" >&2
        exit 2
        ;;
esac
