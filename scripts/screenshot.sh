#!/usr/bin/env bash
# Starts Trackloom under Xvfb with fresh settings and saves a screenshot of its window.
#   scripts/screenshot.sh [--scale FACTOR] [--dpi DPI] [--keys "KEY..."] [OUT.png] [program arguments...]
# --keys sends keys (xdotool names) to the main window first, e.g. "Return" opens the
# Song List of the first album and "F1" the help. --scale draws everything FACTOR times
# as large (QT_SCALE_FACTOR, e.g. 2 for 200 %); --dpi gives the X server that many dots
# per inch (192 is a 200 % screen). Without program arguments it shows a small
# demonstration library, scanned at start-up.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
keys=""
scale=1
dpi=96
while [ $# -gt 1 ]; do
  case "$1" in
    --keys) keys="$2" ;;
    --scale) scale="$2" ;;
    --dpi) dpi="$2" ;;
    *) break ;;
  esac
  shift 2
done
# The screen and the window grow by the scale and by the DPI's part of it.
factor="$(awk -v s="$scale" -v d="$dpi" 'BEGIN { print s * d / 96 }')"
size() { awk -v f="$factor" -v n="$1" 'BEGIN { printf "%d", n * f + 0.5 }'; }
out="$(realpath -m "${1:-docs/main-window.png}")"
shift || true
bash "$here/setup.sh"
dir="$(bash "$here/build.sh" default)"
binary="$here/../$dir/trackloom"

work="$(mktemp -d)"
trap 'kill "$app" "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 "$(size 800)x$(size 500)x24" -dpi "$dpi" -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
# Desktops tell programs the screen's DPI through the Xft.dpi resource, as xrdb sets it.
[ "$dpi" != 96 ] && echo "Xft.dpi: $dpi" | xrdb -merge
if [ $# -eq 0 ]; then
  for album in "Blue Hour/Night Drive" "Blue Hour/Early Songs" "Cold Harbour/Live at the Mill" "Marsh Lights/First"; do
    mkdir -p "$work/Music/$album"
    for n in 1 2 3; do printf 'song' > "$work/Music/$album/0$n Track $n.mp3"; done
  done
  printf 'song' > "$work/Music/Blue Hour/Early Songs/00 Overture - The Long Way Home Across the Marshes (Extended Live Version).mp3"
  printf '%s\n' "$work/Music" > "$work/start.txt"
  set -- "$work/start.txt"
fi
scale_env=()
[ "$scale" != 1 ] && scale_env=(QT_SCALE_FACTOR="$scale")
(cd "$work" && exec env "${scale_env[@]}" XDG_CONFIG_HOME="$work/config" HOME="$work" "$binary" "$@") &
app=$!
# A program that shows no window (a crash, no display) ends the wait after a minute.
window="$(timeout 60 xdotool search --sync --onlyvisible --name '^Trackloom$' | head -1)" || true
[ -n "$window" ] || { echo "screenshot.sh: no Trackloom window appeared within 60 s" >&2; exit 1; }
sleep 1
if [ -n "$keys" ]; then
  xdotool windowfocus --sync "$window"
  # shellcheck disable=SC2086  # one xdotool name per word
  xdotool key --delay 150 $keys
  sleep 1
fi
mkdir -p "$(dirname "$out")"
import -window root -crop "$(size 570)x$(size 400)+0+0" "$out"
echo "$out"
