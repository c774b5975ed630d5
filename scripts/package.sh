#!/usr/bin/env bash
# Builds the hardened release build and makes the Debian package of it; prints its path.
#   scripts/package.sh [OUT-FOLDER]     (default: build/package)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh"
dir="$here/../$(bash "$here/build.sh" package)"
out="$(realpath -m "${1:-$dir}")"
mkdir -p "$out"
rm -f "$out"/trackloom_*.deb
cpack -G DEB --config "$dir/CPackConfig.cmake" -B "$out" >&2
rm -rf "$out/_CPack_Packages"
ls "$out"/trackloom_*.deb
