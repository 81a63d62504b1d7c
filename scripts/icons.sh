#!/usr/bin/env bash
# Renders the game's icon (dist/icons/*.svg) to the PNG sizes desktops look for. The PNGs are kept
# in the repository, so building and installing need no SVG renderer; run this after editing the SVG.
# Needs librsvg2-bin (rsvg-convert).
set -euo pipefail
cd "$(dirname "$0")/../dist/icons"
for size in 16 24 32 48 64 128 256 512; do
  rsvg-convert -w "$size" -h "$size" org.fireteam.Fireteam.svg -o "org.fireteam.Fireteam-$size.png"
done
