#!/usr/bin/env bash
# Redraws the logo and the application icon in res/ (needs ImageMagick).
# The logo is 24-bit with a white background, which the window leaves undrawn;
# it is drawn without antialiasing so that no near-white fringe shows.
set -euo pipefail
cd "$(dirname "$0")/../res"

discs() { # size, background, output, then options for the drawing
  local s=$1 background=$2 output=$3; shift 3
  local r=$((s * 9 / 32))
  convert -size "${s}x${s}" "$background" "$@" \
    -fill '#E53935' -draw "circle $((s * 11 / 32)),$((s * 12 / 32)) $((s * 11 / 32)),$((s * 12 / 32 - r))" \
    -fill '#43A047' -draw "circle $((s * 21 / 32)),$((s * 12 / 32)) $((s * 21 / 32)),$((s * 12 / 32 - r))" \
    -fill '#1E88E5' -draw "circle $((s * 16 / 32)),$((s * 21 / 32)) $((s * 16 / 32)),$((s * 21 / 32 - r))" \
    "$output"
}

discs 32 xc:white PNG24:logo.png +antialias
for s in 16 32 48; do
  discs "$s" xc:none PNG32:"icons/${s}x${s}/tintrex.png"
done
