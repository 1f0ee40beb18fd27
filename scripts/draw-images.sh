#!/usr/bin/env bash
# Redraws the logo and the application icon in res/ (needs ImageMagick), each
# at every size it is shown, from one drawing.
# The logo is 24-bit with a white background, which the window leaves undrawn;
# it is drawn without antialiasing so that no near-white fringe shows.
set -euo pipefail
cd "$(dirname "$0")/../res"

# The discs of icons/scalable/tintrex.svg on its 32-unit grid: centre x, y, radius, colour.
circles=("11 12 9 #E53935" "21 12 9 #43A047" "16 21 9 #1E88E5")

discs() { # size, background, output, then options for the drawing
  local s=$1 background=$2 output=$3; shift 3
  local drawing=() x y r colour
  for circle in "${circles[@]}"; do
    read -r x y r colour <<<"$circle"
    # ImageMagick puts pixel centres on whole numbers, the SVG puts their corners there.
    drawing+=(-fill "$colour" -draw "$(awk -v k="$s" -v x="$x" -v y="$y" -v r="$r" 'BEGIN {
      k /= 32; printf "circle %g,%g %g,%g", x * k - 0.5, y * k - 0.5, x * k - 0.5, (y - r) * k - 0.5 }')")
  done
  # Without the time stamps a redraw leaves unchanged pictures unchanged.
  convert -size "${s}x${s}" "$background" "$@" "${drawing[@]}" -define png:exclude-chunks=date,time "$output"
}

discs 32 xc:white PNG24:logo.png +antialias
for n in 2 3; do
  discs $((32 * n)) xc:white PNG24:"logo@${n}x.png" +antialias
done
for s in 16 32 48 64 128 256; do
  mkdir -p "icons/${s}x${s}"
  discs "$s" xc:none PNG32:"icons/${s}x${s}/tintrex.png"
done
