#!/bin/bash
# Builds Karsolde and runs the game or the tests.
#   ./build.sh run    build, make the data folder if it is missing, play
#   ./build.sh test   build and run every test
#   ./build.sh test-fast  build and run the fast tier of the tests only
#   ./build.sh sanitize [all]  the fast tier (or every test) under ASan and UBSan
#   ./build.sh deb    build and pack build-deb/karsolde_VERSION_ARCH.deb
#   ./build.sh deb-test   pack the .deb and check it (lintian, no install)
#   ./build.sh web | web-serve | web-test   the game for the browser (web/build.sh)
#   ./build.sh windows | windows-test   the portable zip for Windows (windows/build.sh)
# Installs the Debian packages it needs when they are missing. Safe to run
# again; the build lives in build/, the game runs in this folder so data/ and
# sav/ survive every rebuild and clean. Each build folder is a preset of
# CMakePresets.json (dev, deb, sanitize; web and windows in their scripts).
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES="g++ cmake make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  fonts-ipafont-mincho xfonts-shinonome timgm6mb-soundfont libvorbis-dev
  libgtest-dev libgmock-dev libbenchmark-dev libpng-dev zlib1g-dev nlohmann-json3-dev
  libfluidsynth-dev desktop-file-utils appstream dpkg-dev file libx11-dev xvfb openbox python3 gettext"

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

# ccache, when the machine has it, lets a fresh clone reuse what another
# clone compiled: paths below this folder are compared as relative ones, and
# the build folder's own path is left out of the debug info's hash.
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# configure PRESET: the build folder of a preset of CMakePresets.json.
configure() {
    cmake --preset "$1" "${launcher[@]}" >/dev/null
}

# build [TARGET...]: everything when no target is named.
build() {
    configure dev
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --build --preset dev -j"$(nproc)" "${targets[@]}"
}

# The tests' own build in build-sanitize/, under AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer; any report fails its test. The
# suppressions name only system libraries' own leaks, never ours.
build_sanitize() {
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
    export LSAN_OPTIONS="suppressions=$PWD/tests/support/leaks.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    configure sanitize
    cmake --build --preset sanitize -j"$(nproc)"
    # Libraries opened at run time stay loaded, so a leak names its library.
    export LD_PRELOAD="$PWD/build-sanitize/libkarsolde-keep-libraries.so"
    export ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0"
}

# The fast tier: each test program once over its fast tests, in its CTest folder.
run_fast_tier() {  # build folder
    cd "$1"
    local failed=0 name filter
    while read -r name filter; do
        (cd "testwork/$name" && "../../tests_$name" --gtest_brief=1 "--gtest_filter=$filter") ||
            failed=1
    done <fast-tier.txt
    return $failed
}

# The package's own build in build-deb/: Debian's compiler and linker flags
# (hardening included) from dpkg-buildflags, and the package's layout.
# Only what the package holds is built there (the deb build preset's targets).
build_deb() {
    eval "$(dpkg-buildflags --export=sh)"
    export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
    configure deb
    cmake --build --preset deb -j"$(nproc)"
}

case "${1:-}" in
    run)
        install_missing
        build karsolde karsolde-assets karsolde-catalogues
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
        run_fast_tier build
        ;;
    sanitize)
        install_missing
        build_sanitize
        if [ "${2:-}" = all ]; then
            cd build-sanitize && ctest --output-on-failure -j"$(nproc)"
        else
            run_fast_tier build-sanitize
        fi
        ;;
    deb)
        install_missing
        build_deb
        cd build-deb && cpack -G DEB
        ;;
    deb-test)
        PACKAGES="$PACKAGES lintian"
        install_missing
        build_deb
        tests/tools/deb/deb-test.sh build-deb
        ;;
    web|web-serve|web-test)
        PACKAGES="$PACKAGES $(web/build.sh packages)"
        # Chromium and npm only for the browser test.
        [ "$1" != web-test ] || PACKAGES="$PACKAGES $(web/build.sh test-packages)"
        install_missing
        build karsolde-assets karsolde-replay karsolde-content karsolde-catalogues karsolde-icons \
            karsolde-midi-to-ogg karsolde-editor
        exec web/build.sh "$1"
        ;;
    windows)
        PACKAGES="$PACKAGES $(windows/build.sh packages)"
        install_missing
        build karsolde-assets karsolde-icons karsolde-catalogues karsolde-midi-to-ogg
        exec windows/build.sh windows
        ;;
    windows-test)
        PACKAGES="$PACKAGES $(windows/build.sh packages) $(windows/build.sh test-packages)"
        install_missing
        build karsolde-assets karsolde-icons karsolde-catalogues karsolde-replay karsolde-content karsolde-editor \
            karsolde-midi-to-ogg
        exec windows/build.sh windows-test
        ;;
    *)
        echo "usage: $0 run|test|test-fast|sanitize [all]|deb|deb-test|web|web-serve|web-test|windows|windows-test" >&2
        exit 2
        ;;
esac
