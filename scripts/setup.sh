#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Trackloom need,
# but only those that are missing, so a second run costs nothing.
#   scripts/setup.sh         everything: building, running, tests, benchmarks, packaging
#   scripts/setup.sh --run   only what building and running the program need
set -euo pipefail

# What building and running need; the rest adds the tests, benchmarks and packaging.
run_only=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-wayland libgl-dev libxcb1-dev libfontconfig-dev libwayland-dev fonts-liberation2)
packages=(
  "${run_only[@]}" clang
  libgtest-dev libgmock-dev googletest libbenchmark-dev libtag1-dev
  libfuse3-dev fuse3
  xvfb xdotool x11-utils x11-xserver-utils imagemagick fonts-dejavu-core openbox weston librsvg2-bin
  python3
  lintian appstream desktop-file-utils shared-mime-info libglib2.0-bin dpkg-dev file
)
[ "${1:-}" = "--run" ] && packages=("${run_only[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
