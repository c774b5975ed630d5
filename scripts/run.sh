#!/usr/bin/env bash
# Installs what building and running need, builds Trackloom (without its tests, in
# build/run, apart from the test builds) and starts it with the given arguments.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh" --run
dir="$(bash "$here/build.sh" run)"
exec "$here/../$dir/trackloom" "$@"
