#!/usr/bin/env bash
# Installs what building and running need, builds Trackloom (without its tests)
# and starts it with the given arguments.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh" --run
dir="$(bash "$here/build.sh" default -DTRACKLOOM_TESTS=OFF)"
exec "$here/../$dir/trackloom" "$@"
