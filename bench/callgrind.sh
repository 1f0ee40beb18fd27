#!/usr/bin/env bash
# Instructions counted by callgrind, which load on the machine does not change: per
# refresh step, the refresh logic alone and a step with its painting; and from exec to
# the first frame's pixels going to the X server, for Tintrex, the bare Qt floor and the floor
# in Tintrex's fonts (needs DISPLAY).
#   bench/callgrind.sh BUILD_DIR [STEPS]
#   logic_instructions_per_step=58891 painted_instructions_per_step=573176
#   tintrex_first_frame_instructions=70212701 floor_first_frame_instructions=72165932
#   fonts_floor_first_frame_instructions=85376097
set -euo pipefail
build=$(realpath "$1")
steps=${2:-1000}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
counted='CountedSteps(QScrollBar*, int, bool)'

line=
for mode in logic painted; do
  valgrind --tool=callgrind "--zero-before=$counted" "--dump-after=$counted" \
    --callgrind-out-file="$out/$mode" "$build/bench/stepcount" "$mode" "$steps" 2>/dev/null
  # The last dump holds the counted steps alone; the one before it, the warm-up.
  last=$(ls -v "$out/$mode".* | tail -n1)
  total=$(sed -n 's/^totals: *//p' "$last")
  line+="${mode}_instructions_per_step=$((total / steps)) "
done
# The first frame's image is sent by MIT-SHM; the count stops just before it goes.
first_frame() { # name program [arguments]
  local name=$1
  shift
  valgrind --tool=callgrind --dump-before=xcb_shm_put_image --callgrind-out-file="$out/$name.%p" "$@" \
    >/dev/null 2>&1 &
  local valgrind=$!
  for _ in $(seq 600); do # waited for, up to a minute
    compgen -G "$out/$name.*.1" >/dev/null && break
    sleep 0.1
  done
  kill "$valgrind" 2>/dev/null
  wait "$valgrind" 2>/dev/null || true
  local dump
  dump=$(compgen -G "$out/$name.*.1" | head -n1) || return 0
  line+="${name}_first_frame_instructions=$(sed -n 's/^totals: *//p' "$dump") "
}
if [ -n "${DISPLAY:-}" ]; then
  first_frame tintrex "$build/src/tintrex"
  first_frame floor "$build/bench/qtfloor"
  first_frame fonts_floor "$build/bench/qtfloor" --fonts
fi
echo "${line% }"
