#!/usr/bin/env bash
# Installs what is missing, builds Trackloom and runs every test.
#   scripts/test.sh            plain build
#   scripts/test.sh --sanitize AddressSanitizer and UndefinedBehaviorSanitizer build
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
preset=default
[ "${1:-}" = "--sanitize" ] && preset=asan
bash "$here/setup.sh"
dir="$(bash "$here/build.sh" "$preset" -DTRACKLOOM_TESTS=ON)"
cd "$here/.."
ctest --preset "$preset" --output-on-failure -j "$(nproc)"
