#!/usr/bin/env bash
# Draws the PNG sizes of the application icon from tamberlin.svg into a folder
# (default: beside this script, where the committed copies live).
#
# The PNGs are committed rather than drawn during every build: the window embeds
# one of them, and a build then needs no image tools. The packaging check draws
# them afresh into a scratch folder and compares, so a changed SVG whose PNGs
# were not redrawn fails the tests.
#
# ImageMagick 6 hands SVG to Inkscape when that is installed and uses its own
# renderer otherwise; the "msvg:" prefix pins its own renderer so that every
# machine draws the same pixels. Drawing at four times the size and scaling
# down gives smooth edges; -strip and the excluded chunks keep dates out of the
# files so that a redraw of an unchanged SVG changes no byte.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
convert=${CONVERT:-convert}
sizes=(16 22 24 32 48 64 128 256)

mkdir -p "$out"
for size in "${sizes[@]}"; do
  "$convert" -background none -density $((96 * 4 * size / 256)) "msvg:$here/tamberlin.svg" \
    -resize "${size}x${size}" -depth 8 -strip \
    -define png:exclude-chunks=date,time "PNG32:$out/tamberlin-$size.png"
done
