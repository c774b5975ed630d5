#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG (needs rsvg-convert, Debian librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../res/linux/icons"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" com.wrenfold.Trackloom.svg -o "$size.png"
done
