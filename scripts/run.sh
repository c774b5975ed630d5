#!/usr/bin/env bash
# Installs what is missing, builds Trackloom and starts it with the given arguments.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/setup.sh"
dir="$(bash "$here/build.sh" default)"
exec "$here/../$dir/trackloom" "$@"
