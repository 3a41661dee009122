#!/bin/bash
# The game for Windows, as a portable zip, cross-built with MinGW-w64; called
# by ../build.sh (which installs the packages listed by `windows/build.sh
# packages` and builds the desktop tools first):
#   windows/build.sh packages       the Debian packages the Windows build needs
#   windows/build.sh windows        build-windows/karsolde-VERSION-windows-x64.zip and
#                                   its installer, karsolde-VERSION-setup.exe
#   windows/build.sh windows-test   the zip, checked under Wine with the
#                                   replay tool (tests/windows/)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out="$root/build-windows"
version=$(cat VERSION)
name="karsolde-$version"
zip="$out/$name-windows-x64.zip"
setup="$out/$name-setup.exe"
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

# The programs, compiled with MinGW-w64 against the cached libraries.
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

# A text file for Notepad: UTF-8 with its byte order mark, CRLF lines.
notepad_text() {  # encoding <in >out
    printf '\xEF\xBB\xBF'
    iconv -f "$1" -t UTF-8 | sed 's/\r$//; s/$/\r/'
}

# The licence texts: the game's own, and those of the fonts and of the
# libraries in the program, all as UTF-8 for Notepad.
licences() {
    local fonts="$1/fonts" libraries="$1/licenses" package
    mkdir -p "$libraries"
    # The game's: its copyright file without the header's note on Debian's
    # packages (the zip holds the fonts, with their own licences), the data
    # where the zip has it.
    awk 'NR == 1, /^$/ { if (/^Comment:/) skip = 1; else if (!/^ /) skip = 0; if (skip) next }
         { sub(/^Files: usr\/share\/karsolde\/data\//, "Files: data/"); print }' build/dist/copyright |
        notepad_text UTF-8 >"$libraries/karsolde.txt"
    # IPA Mincho's licence: the IPA-1 text of Debian's copyright file.
    awk '/^License: IPA-1$/ { text = 1; next } text && /^[^ ]/ { text = 0 }
         text { sub(/^ /, ""); if ($0 == ".") $0 = ""; print }' \
        /usr/share/doc/fonts-ipafont-mincho/copyright |
        notepad_text UTF-8 >"$fonts/IPA_Font_License_Agreement_v1.0.txt"
    notepad_text CP932 </usr/share/doc/fonts-ipafont-mincho/Readme_IPAfont00303.txt \
        >"$fonts/Readme_IPAfont00303.txt"
    notepad_text UTF-8 </usr/share/doc/xfonts-shinonome/copyright >"$fonts/Shinonome-copyright.txt"
    notepad_text EUC-JP </usr/share/doc/xfonts-shinonome/README >"$fonts/Shinonome-README.txt"
    for package in $licensed; do
        notepad_text UTF-8 <"/usr/share/doc/$package/copyright" >"$libraries/$package.txt"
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
    # The game and its mission editor: the replay tool is the Windows test's.
    local program
    for program in karsolde karsolde-editor; do
        cp "$out/game/$program.exe" "$tree/"
        x86_64-w64-mingw32-strip "$tree/$program.exe"
    done
    cp -r "$out/stage/data" "$tree/"
    cp "$font" "$tree/fonts/"
    find "$bitmaps" -maxdepth 1 -regextype egrep \
        -regex '.*/shnm(k(12|14|16)min|(6x12|7x14|8x16)[ar])b?\.pcf\.gz' -exec cp {} "$tree/fonts/" \;
    licences "$tree"
    sed "s/@VERSION@/$version/g" windows/README.txt | notepad_text UTF-8 >"$tree/README.txt"
    (cd "$out/zip" && python3 -m zipfile -c "$zip" "$name")
    echo "build-windows/${zip##*/}: $(($(stat -c %s "$zip") / 1024)) KiB"
    build_installer "$tree"
}

# The installer beside the zip, of the zip's folder (windows/karsolde.nsi.in).
build_installer() {  # tree
    rm -f "$setup"
    nice -n 10 makensis -INPUTCHARSET UTF8 -V2 -DSOURCE="$1" -DOUTFILE="$setup" \
        -DICON="$out/karsolde.ico" "$out/game/karsolde.nsi"
    echo "build-windows/${setup##*/}: $(($(stat -c %s "$setup") / 1024)) KiB"
}

case "${1:-}" in
    packages)
        echo "g++-mingw-w64-x86-64-posix dpkg-dev patch python3 curl nsis"
        echo "libfluidsynth-dev timgm6mb-soundfont fonts-ipafont-mincho xfonts-shinonome"
        ;;
    test-packages)
        echo "wine64 wine xvfb xdotool python3-xlib openbox x11-utils locales"
        ;;
    windows) build_zip ;;
    windows-test)
        build_zip
        exec tests/windows/windows-test.sh "$root" "$zip" "$out/game/karsolde-replay.exe" "$setup"
        ;;
    *)
        echo "usage: $0 packages|test-packages|windows|windows-test" >&2
        exit 2
        ;;
esac
