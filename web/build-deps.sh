#!/bin/bash
# Builds the libraries the text and image code needs (FreeType, the
# part of SDL2 with its surfaces and BMP loader, SDL2_ttf, zlib) for
# WebAssembly from Debian's own source packages. They are kept outside the
# clone, in a cache with one folder per key: the versions of the source
# packages, our patches and build files, and Emscripten's version. A clone
# whose key is there already builds nothing; build-web/deps/prefix links to
# the prefix of its key.
#   web/build-deps.sh ROOT   (ROOT: the repository)
#   KARSOLDE_WEB_CACHE       the cache (default ~/.cache/karsolde/web-deps)
set -euo pipefail
root="$1"
deps="$root/build-web/deps"
cache="${KARSOLDE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/karsolde/web-deps}"
export NODE_PATH=/usr/share/nodejs
jobs="-j$(nproc)"
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
. "$root/dist/library-cache.sh"

# What the libraries are built from: the source packages `apt-get source`
# may fetch (as PACKAGE_VERSION.dsc: the newest and the release's own, which
# fetch takes when the newest is not served), the compiler, our patches and
# build files, and the recipe: this script from the line "# The recipe" on.
describe() {
    offered_sources web/build-deps.sh freetype libsdl2 libsdl2-ttf zlib || exit 1
    emcc --version | sed -n 1p
    (cd "$root" && sha256sum web/patches/*.patch web/zlib/CMakeLists.txt web/sdl-subset/CMakeLists.txt)
    sed -n '/^# The recipe/,$p' "$root/web/build-deps.sh" | sha256sum
}

description=$(describe)
open_library_cache "$cache" "$deps" "$description"

fetch_served_sources freetype libsdl2 libsdl2-ttf zlib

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

# Builds and installs a CMake project once; again only when its options, its
# CMakeLists.txt or our patches change.
cmake_install() {  # name source-dir [cmake options...]
    local name="$1" dir="$2" key
    shift 2
    key=$( (echo "$@"; cat "$dir/CMakeLists.txt" "$root"/web/patches/*.patch) | md5sum)
    [ "$(cat "$entry/$name.done" 2>/dev/null)" = "$key" ] && return 0
    echo "Building $name for the web"
    rm -rf "$deps/build-$name"
    emcmake cmake -S "$dir" -B "$deps/build-$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.log"
    cmake --build "$deps/build-$name" $jobs >>"$deps/$name.log"
    cmake --install "$deps/build-$name" >>"$deps/$name.log"
    echo "$key" >"$entry/$name.done"
}

freetype=$(fetch freetype 'freetype-2*')
sdl=$(fetch libsdl2 'libsdl2-2*')
ttf=$(fetch libsdl2-ttf 'libsdl2-ttf-2*')
zlib=$(fetch zlib 'zlib-*')

# Our patches to a package's source: web/patches/PACKAGE-*.patch.
apply_patches() {  # package source-dir
    local patch
    for patch in "$root"/web/patches/"$1"-*.patch; do
        [ -e "$patch" ] || continue
        patch -d "$2" -p1 -R --dry-run -s -f <"$patch" >/dev/null 2>&1 ||
            patch -d "$2" -p1 -s -f <"$patch"
    done
}
apply_patches freetype "$freetype"

cmake_install zlib "$root/web/zlib" -DZLIB_SOURCE="$zlib"

cmake_install freetype "$freetype" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
    -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# SDL2 (only what the text and images need) and SDL2_ttf.
cmake_install sdl2 "$root/web/sdl-subset" -DSDL_SOURCE="$sdl" -DTTF_SOURCE="$ttf" \
    -DFREETYPE_PREFIX="$prefix"

touch "$entry/complete"
use_entry
