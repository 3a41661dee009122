#!/bin/bash
# The cross builds (web/, windows/) compile their libraries from Debian's
# source packages: apt needs a deb-src line for the suites it already uses.
# Adds one (/etc/apt/sources.list.d/karsolde-src.*) when there is none.
set -euo pipefail
grep -rqs '^\s*\(Types:.*deb-src\|deb-src\)' /etc/apt/sources.list /etc/apt/sources.list.d/ &&
    exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
        $sudo tee /etc/apt/sources.list.d/karsolde-src.sources >/dev/null
else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
        $sudo tee /etc/apt/sources.list.d/karsolde-src.list >/dev/null
fi
$sudo apt-get update -qq
