#!/bin/sh
# Draws the hicolor PNG icons (packaging/icons/cinaro-N.png) with ImageMagick
# from the same shapes as cinaro.svg, which this machine cannot rasterise
# (no SVG delegate). Run by hand after changing the icon; the PNGs are committed.
set -eu
here=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd)
mkdir -p "$here/icons"
# 64-unit design drawn at 16x, then scaled down per size for smooth edges.
big=$(mktemp --suffix=.png)
trap 'rm -f "$big"' EXIT
convert -size 1024x1024 xc:none \
    -stroke '#2a4d7a' -strokewidth 32 \
    -fill '#9fb8d8' -draw 'circle 608,480 608,832' \
    -fill '#ffffff' -draw 'circle 608,480 608,560' \
    -stroke none \
    -fill '#1f2a38' -draw 'roundrectangle 64,384 704,896 32,32' \
    -fill '#ffffff' \
    -draw 'rectangle 128,432 192,480'  -draw 'rectangle 256,432 320,480' \
    -draw 'rectangle 384,432 448,480'  -draw 'rectangle 512,432 576,480' \
    -draw 'rectangle 128,800 192,848'  -draw 'rectangle 256,800 320,848' \
    -draw 'rectangle 384,800 448,848'  -draw 'rectangle 512,800 576,848' \
    -fill '#e8c45a' -draw 'rectangle 144,528 560,752' \
    "PNG32:$big"
for size in 16 22 24 32 48 64 128 256; do
    convert "$big" -filter Lanczos -resize "${size}x${size}" -strip "PNG32:$here/icons/cinaro-$size.png"
done
