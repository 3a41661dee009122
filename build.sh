#!/bin/bash
# Builds Karsolde and runs the game or the tests.
#   ./build.sh run    build, make the data folder if it is missing, play
#   ./build.sh test   build and run every test
#   ./build.sh test-fast  build and run the fast tier of the tests only
#   ./build.sh deb    build and pack build/karsolde_VERSION_ARCH.deb
#   ./build.sh deb-test   pack the .deb and check it without installing it
#   ./build.sh web | web-serve | web-test   the game for the browser (web/build.sh)
#   ./build.sh windows | windows-test   the portable zip for Windows (windows/build.sh)
# Installs the Debian packages it needs when they are missing. Safe to run
# again; the build lives in build/, the game runs in this folder so data/ and
# sav/ survive every rebuild and clean.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES="g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-ipafont-mincho xfonts-shinonome timgm6mb-soundfont libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev zlib1g-dev nlohmann-json3-dev
  libfluidsynth-dev desktop-file-utils appstream dpkg-dev file libx11-dev xvfb openbox python3"

install_missing() {
    local missing=()
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        export DEBIAN_FRONTEND=noninteractive
        $sudo apt-get install -y --no-install-recommends "${missing[@]}" ||
            { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends "${missing[@]}"; }
    fi
}

# build [TARGET...]: everything when no target is named.
build() {
    # ccache, when the machine has it, lets a fresh clone reuse what another
    # clone compiled (the paths below this folder are what it compares).
    local launcher=()
    if command -v ccache >/dev/null; then
        export CCACHE_BASEDIR="$PWD"
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build build -j"$(nproc)" "${targets[@]}"
}

case "${1:-}" in
    run)
        install_missing
        build karsolde karsolde-assets
        # A data folder the player put here always wins.
        if [ ! -d data ]; then
            build/karsolde-assets data
        fi
        exec build/karsolde
        ;;
    test)
        install_missing
        build
        cd build && ctest --output-on-failure -j"$(nproc)"
        ;;
    test-fast)
        install_missing
        build
        # Each test program once over its fast tests, in its CTest folder.
        cd build
        failed=0
        while read -r name filter; do
            (cd "testwork/$name" && "../../tests_$name" --gtest_brief=1 "--gtest_filter=$filter") ||
                failed=1
        done <fast-tier.txt
        exit $failed
        ;;
    deb)
        install_missing
        build
        cd build && cpack -G DEB
        ;;
    deb-test)
        install_missing
        build
        tests/tools/deb/deb-test.sh build
        ;;
    web|web-serve|web-test)
        PACKAGES="$PACKAGES $(web/build.sh packages)"
        install_missing
        build karsolde-assets karsolde-replay
        exec web/build.sh "$1"
        ;;
    windows)
        PACKAGES="$PACKAGES $(windows/build.sh packages)"
        install_missing
        build karsolde-assets karsolde-icons
        exec windows/build.sh windows
        ;;
    windows-test)
        PACKAGES="$PACKAGES $(windows/build.sh packages) $(windows/build.sh test-packages)"
        install_missing
        build karsolde-assets karsolde-icons karsolde-replay
        exec windows/build.sh windows-test
        ;;
    *)
        echo "usage: $0 run|test|test-fast|deb|deb-test|web|web-serve|web-test|windows|windows-test" >&2
        exit 2
        ;;
esac
