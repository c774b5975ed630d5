#!/usr/bin/env bash
# Renders the application icon's PNG sizes and the form's picture from their SVGs (needs rsvg-convert, Debian librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../res/linux/icons"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" com.wrenfold.Trackloom.svg -o "$size.png"
done
# The form's picture, at its size and at twice it for high-density screens.
cd ../..
rsvg-convert -w 100 -h 73 picture133.svg -o picture133.png
rsvg-convert -w 200 -h 146 picture133.svg -o picture133@2x.png
