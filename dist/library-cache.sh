# The cache of libraries cross-built from Debian's source packages, shared by
# web/build-deps.sh and windows/build-deps.sh (sourced by them): one folder
# per key, the key a hash of what the libraries are built from.

# The .dsc names of the source packages `apt-get source` may fetch for each
# package: the newest and the release's own. Fails, naming the package, when
# apt offers none (no deb-src entry).
offered_sources() {  # script-name package...
    local script="$1" package wanted=() offered release
    shift
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    for package in "$@"; do
        wanted+=("$package" "$package/$release")
    done
    offered=$(apt-get source --print-uris -qq "${wanted[@]}" 2>/dev/null |
        awk '$2 ~ /\.dsc$/ { print $2 }' | sort -u)
    for package in "$@"; do
        if ! grep -q "^${package}_" <<<"$offered"; then
            echo "$script: apt offers no source package $package (no deb-src entry?)" >&2
            return 1
        fi
    done
    echo "$offered"
}

# Sets entry (the key's folder in the cache), prefix (where its libraries are
# installed) and src (the key's sources, in the clone's DEPS folder). When the
# entry is complete, DEPS/prefix links to it and the script ends; otherwise
# the script holds the entry's lock (another build of the same key waits,
# then finds it complete) and goes on to build it.
open_library_cache() {  # cache deps description
    local cache="$1"
    deps="$2"
    entry="$cache/$(echo "$3" | sha256sum | cut -c1-16)"
    prefix="$entry/prefix"
    src="$deps/src/${entry##*/}"
    if [ -f "$entry/complete" ]; then
        use_entry
        exit 0
    fi
    mkdir -p "$entry"
    exec 9>"$entry/lock"
    flock 9
    if [ -f "$entry/complete" ]; then
        use_entry
        exit 0
    fi
    echo "$3" >"$entry/key.txt"
    mkdir -p "$src" "$prefix"
}

# DEPS/prefix is the cached prefix.
use_entry() {
    mkdir -p "$deps"
    rm -rf "$deps/prefix"
    ln -s "$prefix" "$deps/prefix"
}

# Whether the mirror serves every one of these files.
all_served() {
    local uri
    for uri in "$@"; do
        curl -sfI --max-time 30 -o /dev/null "$uri" || return 1
    done
}

# Each source package into $src, before the recipe asks for it: the newest
# version whose files the mirror serves (an update's source can be listed
# before the mirror has it), else the release's own. apt is asked only for
# what it can fetch; the recipe then finds the source in place.
fetch_served_sources() {  # package...
    local package target uris release
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    for package in "$@"; do
        [ -z "$(find "$src" -maxdepth 1 -type d -name "$package-[0-9]*")" ] || continue
        for target in "$package" "$package/$release"; do
            mapfile -t uris < <(apt-get source --print-uris -qq "$target" 2>/dev/null |
                awk '/^'"'"'/ { gsub(/'"'"'/, "", $1); print $1 }')
            if [ ${#uris[@]} -gt 0 ] && all_served "${uris[@]}"; then
                (cd "$src" && apt-get source -qq "$target" >/dev/null) && break
            fi
        done
    done
}
