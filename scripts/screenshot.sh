#!/usr/bin/env bash
# Starts Trackloom under Xvfb with fresh settings and saves a screenshot of its window.
#   scripts/screenshot.sh [--keys "KEY..."] [OUT.png] [program arguments...]
# --keys sends keys (xdotool names) to the main window first, e.g. "Return" opens the
# Song List of the first album and "F1" the help. Without program arguments it shows
# a small demonstration library, scanned at start-up.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
keys=""
if [ "${1:-}" = "--keys" ]; then
  keys="$2"
  shift 2
fi
out="$(realpath -m "${1:-docs/main-window.png}")"
shift || true
bash "$here/setup.sh"
dir="$(bash "$here/build.sh" default)"
binary="$here/../$dir/trackloom"

work="$(mktemp -d)"
trap 'kill "$app" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 800x500x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
if [ $# -eq 0 ]; then
  for album in "Blue Hour/Night Drive" "Blue Hour/Early Songs" "Cold Harbour/Live at the Mill" "Marsh Lights/First"; do
    mkdir -p "$work/Music/$album"
    for n in 1 2 3; do printf 'song' > "$work/Music/$album/0$n Track $n.mp3"; done
  done
  printf 'song' > "$work/Music/Blue Hour/Early Songs/00 Overture - The Long Way Home Across the Marshes (Extended Live Version).mp3"
  printf '%s\n' "$work/Music" > "$work/start.txt"
  set -- "$work/start.txt"
fi
(cd "$work" && XDG_CONFIG_HOME="$work/config" HOME="$work" exec "$binary" "$@") &
app=$!
window="$(xdotool search --sync --onlyvisible --name '^Trackloom$' | head -1)"
sleep 1
if [ -n "$keys" ]; then
  xdotool windowfocus --sync "$window"
  # shellcheck disable=SC2086  # one xdotool name per word
  xdotool key --delay 150 $keys
  sleep 1
fi
mkdir -p "$(dirname "$out")"
import -window root -crop 570x400+0+0 "$out"
echo "$out"
