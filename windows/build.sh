#!/bin/bash
# The game for Windows, as a portable zip, cross-built with MinGW-w64; called
# by ../build.sh (which installs the packages listed by `windows/build.sh
# packages` and builds the desktop tools first):
#   windows/build.sh packages       the Debian packages the Windows build needs
#   windows/build.sh windows        build-windows/karsolde-VERSION-windows-x64.zip
#   windows/build.sh windows-test   the zip, checked under Wine (tests/windows/)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build-windows"
version=$(cat VERSION)
name="karsolde-$version"
zip="$out/$name-windows-x64.zip"
font=/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf
bitmaps=/usr/share/fonts/X11/misc
# The Debian packages whose libraries are in the programs, for their
# licences (the libraries are built from the same sources).
licensed="libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0 libfreetype6 libharfbuzz0b zlib1g
  libpng16-16 libogg0 libvorbis0a mingw-w64-common"

# The game's data with every song rendered to Ogg (Windows has no MIDI
# synthesiser here), remade when the generator or this script changes.
stage_data() {
    local data="$out/stage/data"
    if [ -f "$out/stage.done" ] && [ "$out/stage.done" -nt build/karsolde-assets ] &&
        [ "$out/stage.done" -nt build/locale/en/LC_MESSAGES/karsolde.mo ] &&
        [ "$out/stage.done" -nt build/karsolde-midi-to-ogg ] && [ "$out/stage.done" -nt windows/build.sh ] &&
        [ "$out/stage.done" -nt dist/render-songs.sh ]; then
        return 0
    fi
    echo "Making the data folder, the songs as Ogg"
    rm -rf "$out/stage" "$out/stage.done" && mkdir -p "$out/stage"
    build/karsolde-assets "$data" >/dev/null
    nice -n 10 dist/render-songs.sh "$data"
    # The translations the desktop build compiled, in the data's locale folder.
    cp -r build/locale "$data/locale"
    touch "$out/stage.done"
}

# The icon: the game's own pictures (karsolde-icons) packed as a .ico.
make_icon() {
    rm -rf "$out/icons"
    build/karsolde-icons "$out/icons" karsolde >/dev/null
    python3 windows/png-to-ico.py "$out/karsolde.ico" \
        "$out"/icons/{16x16,32x32,48x48,256x256}/apps/karsolde.png
}

# The two programs, compiled with MinGW-w64 against the cached libraries.
build_programs() {
    local launcher=()
    if command -v ccache >/dev/null; then
        export CCACHE_BASEDIR="$root"
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    # The windows preset's folder; one configured from windows/ alone, as it
    # once was, is made again.
    [ "$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$out/game/CMakeCache.txt" 2>/dev/null)" = "$root" ] ||
        rm -rf "$out/game"
    cmake --preset windows "${launcher[@]}" >/dev/null
    nice -n 10 cmake --build --preset windows -j"$(nproc)"
}

# The licence texts of the fonts and of the libraries in the programs.
licences() {
    local fonts="$1/fonts" libraries="$1/licenses" package
    # IPA Mincho's licence: the IPA-1 text of Debian's copyright file.
    awk '/^License: IPA-1$/ { text = 1; next } text && /^[^ ]/ { text = 0 }
         text { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }' \
        /usr/share/doc/fonts-ipafont-mincho/copyright >"$fonts/IPA_Font_License_Agreement_v1.0.txt"
    cp /usr/share/doc/fonts-ipafont-mincho/Readme_IPAfont00303.txt "$fonts/"
    cp /usr/share/doc/xfonts-shinonome/copyright "$fonts/Shinonome-copyright.txt"
    cp /usr/share/doc/xfonts-shinonome/README "$fonts/Shinonome-README.txt"
    mkdir -p "$libraries"
    for package in $licensed; do
        cp "/usr/share/doc/$package/copyright" "$libraries/$package.txt"
    done
}

build_zip() {
    dist/debian-sources.sh
    nice -n 10 windows/build-deps.sh "$root"
    stage_data
    make_icon
    build_programs
    local tree="$out/zip/$name"
    rm -rf "$out/zip" "$zip" && mkdir -p "$tree/fonts"
    cp "$out/game/karsolde.exe" "$out/game/karsolde-replay.exe" "$tree/"
    x86_64-w64-mingw32-strip "$tree"/*.exe
    cp -r "$out/stage/data" "$tree/"
    cp "$font" "$tree/fonts/"
    find "$bitmaps" -maxdepth 1 -regextype egrep \
        -regex '.*/shnm(k(12|14|16)min|(6x12|7x14|8x16)[ar])b?\.pcf\.gz' -exec cp {} "$tree/fonts/" \;
    licences "$tree"
    sed "s/@VERSION@/$version/; s/\$/\r/" windows/README.txt >"$tree/README.txt"
    (cd "$out/zip" && python3 -m zipfile -c "$zip" "$name")
    echo "build-windows/${zip##*/}: $(($(stat -c %s "$zip") / 1024)) KiB"
}

case "${1:-}" in
    packages)
        echo "g++-mingw-w64-x86-64-posix dpkg-dev patch python3 curl"
        echo "libfluidsynth-dev timgm6mb-soundfont fonts-ipafont-mincho xfonts-shinonome"
        ;;
    test-packages)
        echo "wine64 wine xvfb xdotool python3-xlib openbox x11-utils"
        ;;
    windows) build_zip ;;
    windows-test)
        build_zip
        exec tests/windows/windows-test.sh "$root" "$zip"
        ;;
    *)
        echo "usage: $0 packages|test-packages|windows|windows-test" >&2
        exit 2
        ;;
esac
