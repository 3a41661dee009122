#!/bin/bash
# Builds the libraries the game needs on Windows (zlib, libpng, libogg,
# libvorbis, FreeType, HarfBuzz, SDL2, SDL2_mixer with Ogg Vorbis, SDL2_ttf
# with HarfBuzz) as static libraries for 64-bit Windows with MinGW-w64, from
# Debian's own source packages. They are kept outside the clone, in a cache
# with one folder per key: the versions of the source packages, our patches,
# the toolchain file, the compiler's version and the recipe. A clone whose
# key is there already builds nothing; build-windows/deps/prefix links to the
# prefix of its key.
#   windows/build-deps.sh ROOT   (ROOT: the repository)
#   KARSOLDE_WINDOWS_CACHE       the cache (default ~/.cache/karsolde/windows-deps)
set -euo pipefail
root="$1"
deps="$root/build-windows/deps"
cache="${KARSOLDE_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/karsolde/windows-deps}"
toolchain="$root/cmake/mingw-w64.cmake"
jobs="-j$(nproc)"
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
. "$root/dist/library-cache.sh"
packages="zlib libpng1.6 libogg libvorbis freetype harfbuzz libsdl2 libsdl2-mixer libsdl2-ttf"

# What the libraries are built from: the source packages `apt-get source`
# may fetch (as PACKAGE_VERSION.dsc: the newest and the release's own, which
# fetch takes when the newest is not served), the compiler, our patches and
# toolchain file, and the recipe: this script from the line "# The recipe" on.
describe() {
    offered_sources windows/build-deps.sh $packages || exit 1
    x86_64-w64-mingw32-g++-posix --version | sed -n 1p
    dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
    (cd "$root" && sha256sum cmake/mingw-w64.cmake web/zlib/CMakeLists.txt)
    sed -n '/^# The recipe/,$p' "$root/windows/build-deps.sh" | sha256sum
}

description=$(describe)
open_library_cache "$cache" "$deps" "$description"
fetch_served_sources $packages

# The recipe: how the libraries are built into $prefix. A change from here
# on is a new key.

# Debian's source packages, fetched once.
fetch() {  # package folder-name-pattern
    local dir
    dir=$(find "$src" -maxdepth 1 -type d -name "$2" | head -1)
    if [ -z "$dir" ]; then
        # The release's own version when an update's source is not served.
        (cd "$src" && { apt-get source -qq "$1" || apt-get source -qq "$1/$release"; } >/dev/null)
        dir=$(find "$src" -maxdepth 1 -type d -name "$2" | head -1)
    fi
    echo "$dir"
}

# Builds and installs a CMake project once (a library whose build failed
# half-way is built again next time). pkg-config and CMake see only the
# prefix, never the machine's own libraries; ccache keeps the objects.
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=""
export PKG_CONFIG_SYSROOT_DIR=""
launcher=()
command -v ccache >/dev/null &&
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake_install() {  # name source-dir [cmake options...]
    local name="$1" dir="$2"
    shift 2
    [ -f "$entry/$name.done" ] && return 0
    echo "Building $name for Windows"
    rm -rf "$deps/build-$name"
    cmake -S "$dir" -B "$deps/build-$name" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "${launcher[@]}" "$@" >"$deps/$name.log" 2>&1 ||
        { tail -30 "$deps/$name.log" >&2; return 1; }
    { cmake --build "$deps/build-$name" $jobs && cmake --install "$deps/build-$name"; } \
        >>"$deps/$name.log" 2>&1 || { tail -30 "$deps/$name.log" >&2; return 1; }
    touch "$entry/$name.done"
}

zlib=$(fetch zlib 'zlib-*')
png=$(fetch libpng1.6 'libpng1.6-*')
ogg=$(fetch libogg 'libogg-*')
vorbis=$(fetch libvorbis 'libvorbis-*')
freetype=$(fetch freetype 'freetype-2*')
harfbuzz=$(fetch harfbuzz 'harfbuzz-*')
sdl=$(fetch libsdl2 'libsdl2-2*')
mixer=$(fetch libsdl2-mixer 'libsdl2-mixer-2*')
ttf=$(fetch libsdl2-ttf 'libsdl2-ttf-2*')
zlib_options=(-DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include")

# zlib as the web build has it (the static library alone), then libpng for
# the replay tool's screenshots.
cmake_install zlib "$root/web/zlib" -DZLIB_SOURCE="$zlib"
cmake_install libpng "$png" "${zlib_options[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON

# Ogg Vorbis for the music.
cmake_install libogg "$ogg" -DINSTALL_DOCS=OFF
cmake_install libvorbis "$vorbis"

# FreeType as the web build has it, then HarfBuzz on it, without GLib, ICU,
# Cairo or the subsetter.
cmake_install freetype "$freetype" -DFT_REQUIRE_ZLIB=ON "${zlib_options[@]}" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_install harfbuzz "$harfbuzz" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_CAIRO=OFF -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF \
    -DHB_BUILD_TESTS=OFF

# SDL2 with its video and audio, without the game controllers, sensors and
# the rest the game never asks for.
cmake_install sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF
cmake_install sdl2-mixer "$mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON
cmake_install sdl2-ttf "$ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_HARFBUZZ=ON

touch "$entry/complete"
use_entry
