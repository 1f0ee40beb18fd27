#!/usr/bin/env bash
# Instructions per refresh step, counted by callgrind, which load on the machine
# does not change: the refresh logic alone, and a step with its painting.
#   bench/callgrind.sh BUILD_DIR [STEPS]
#   logic_instructions_per_step=70853 painted_instructions_per_step=586034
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
echo "${line% }"
