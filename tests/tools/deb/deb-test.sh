#!/bin/bash
# deb-test.sh BUILD: packs the .deb from the package's build folder BUILD
# (configured with -DKARSOLDE_DEB_LAYOUT=ON, see build.sh deb) and checks it
# without installing anything: lintian finds no error and no warning; its
# dependencies (the SDL2 libraries, the IPA Mincho font and the TimGM6mb
# soundfont as packages, not copies; the Shinonome bitmap fonts, an X font
# package, recommended only); its files; and the unpacked karsolde-replay
# playing headless against the unpacked data exactly as the build folder's
# plays against the build's data.
set -euo pipefail
build=$(cd "${1:?usage: deb-test.sh BUILD}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb-test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/pack" > "$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(echo "$work"/pack/karsolde_*.deb)
[ -f "$deb" ] || fail "no .deb was made"
dpkg-deb -I "$deb" > "$work/info.txt"
lintian --fail-on error,warning "$deb" > "$work/lintian.txt" 2>&1 ||
    { cat "$work/lintian.txt" >&2; fail "lintian found errors or warnings"; }
names() { grep -Eq "(^|, )$1( |,|$)" <<< "$2"; }
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 fonts-ipafont-mincho \
               timgm6mb-soundfont; do
    names "$package" "$depends" || fail "Depends lacks $package: $depends"
done
names xfonts-shinonome "$recommends" || fail "Recommends lacks xfonts-shinonome: $recommends"
! names xfonts-shinonome "$depends" || fail "Depends names the X font package xfonts-shinonome"

root="$work/root"
dpkg-deb -x "$deb" "$root"
id=org.karsolde.Karsolde
for file in usr/games/karsolde usr/games/karsolde-editor usr/lib/karsolde/karsolde-replay usr/share/karsolde/data/bmp/title.bmp \
            usr/share/karsolde/data/locale/en/LC_MESSAGES/karsolde.mo \
            usr/share/man/man6/karsolde.6.gz usr/share/man/man6/karsolde-editor.6.gz usr/share/doc/karsolde/copyright \
            usr/share/doc/karsolde/changelog.gz \
            "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml" \
            "usr/share/icons/hicolor/256x256/apps/$id.png" "usr/share/icons/hicolor/16x16/apps/$id.png"; do
    [ -f "$root/$file" ] || fail "missing /$file"
done
[ -z "$(ls -A "$root/usr/bin" 2>/dev/null)" ] || fail "the tools stand in a player's PATH: $(ls "$root/usr/bin")"
copies=$(find "$root" -name '*.ttf' -o -name '*.otf' -o -name '*.pcf*' -o -name '*.sf2')
[ -z "$copies" ] || fail "the package carries its own copies: $copies"

# The same short replay in the unpacked tree and in the build folder.
printf 'frames 20\nshot title.png\npress title.new_game\nframes 30\nshot map.png\nquit\n' > "$work/script.txt"
mkdir -p "$work/home" "$work/build-run"
ln -s "$build/data" "$work/build-run/data"
play() {
    (cd "$1" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$work/home" "$2" "$work/script.txt")
}
play "$root/usr/share/karsolde" "$root/usr/lib/karsolde/karsolde-replay" || fail "the unpacked replay failed"
play "$work/build-run" "$build/karsolde-replay" || fail "the build's replay failed"
for shot in title.png map.png; do
    cmp -s "$root/usr/share/karsolde/$shot" "$work/build-run/$shot" ||
        fail "$shot differs between the package and the build"
done
[ -z "$(ls -A "$work/home")" ] || fail "the replay wrote into the home folder"

# The packaged editor playtests a mission file: the first mission, which its
# automatic player wins.
"$build/karsolde-content" stage mission 0 > "$work/first.stage"
(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy HOME="$work/home" \
    "$root/usr/games/karsolde-editor" --playtest "$work/first.stage" --seeds 1 > "$work/playtest.txt") ||
    { cat "$work/playtest.txt" >&2; fail "the unpacked editor's playtest did not win the first mission"; }
echo "deb-test: $(basename "$deb") ok ($(du -k "$deb" | cut -f1) KiB; Depends: $depends; Recommends: $recommends; lintian clean)"
