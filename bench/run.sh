#!/usr/bin/env bash
# Measures Tintrex against the colour tools a user would pick instead and
# against a bare Qt window, side by side on one private X server, then runs the
# refresh benchmarks, and writes bench/RESULTS.md. Call it as make bench does:
#   with-xvfb.sh dbus-run-session -- bench/run.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
runs=${RUNS:-15}
out=$here/RESULTS.md
raw=$(mktemp -d)
trap 'rm -rf "$raw"' EXIT
export HOME=$raw/home # the peers write settings; none of that is kept
mkdir -p "$HOME"

names=(tintrex qt-floor zenity gcolor3 kcolorchooser gpick)
commands=("$build/src/tintrex" "$build/bench/qtfloor" "zenity --color-selection" gcolor3 kcolorchooser gpick)
count=${#names[@]}

# Alternating run by run, each round starting one candidate later, so that drift
# on the machine hits every candidate alike.
for ((run = 0; run < runs; run++)); do
  for ((k = 0; k < count; k++)); do
    i=$(((run + k) % count))
    read -ra command <<<"${commands[$i]}"
    "$build/bench/firstframe" -- "${command[@]}" </dev/null >>"$raw/${names[$i]}" 2>/dev/null \
      || echo "bench: ${names[$i]} run $run failed" >&2
  done
  printf '.' >&2
done
echo >&2

# min median max of one field for one candidate, in its unit.
stats() { # name field
  grep -o "$2=[0-9.]*" "$raw/$1" | cut -d= -f2 | sort -g | awk '
    { v[NR] = $1 }
    END { if (NR == 0) { print "- - -"; exit }
          m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%g %g %g\n", v[1], m, v[NR] }'
}
median() { stats "$1" "$2" | awk '{ print $2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf (b > 0 ? "%.2f" : "-"), a / b }'; }
lowest() { # field, over the peers
  for n in zenity gcolor3 kcolorchooser gpick; do median "$n" "$1"; done | sort -g | head -n1
}

{
  echo "# Tintrex: start-up, memory and refresh"
  echo
  echo "Measured $(date -u +%Y-%m-%d) by \`make bench\` on $(nproc) cores of"
  echo "$(lscpu | sed -n 's/^Model name: *//p' | head -n1), $(uname -sr), Xvfb, $runs runs per candidate,"
  echo "alternating. First frame: from exec to the first drawn pixels (DAMAGE) on the"
  echo "program's window. Peak RSS: VmHWM; own memory: anonymous pages (heap and stacks),"
  echo "both half a second after the first frame."
  echo
  echo "| candidate | first frame ms (min / median / max) | peak RSS KiB (median) | own memory KiB (median) |"
  echo "|---|---|---|---|"
  for n in "${names[@]}"; do
    read -r fmin fmed fmax < <(stats "$n" first_frame_ms)
    echo "| $n | $fmin / **$fmed** / $fmax | $(median "$n" peak_rss_kb) | $(median "$n" anon_kb) |"
  done
  echo
  echo "| ratio of medians | measured | target |"
  echo "|---|---|---|"
  echo "| first frame, Tintrex / fastest peer | $(ratio "$(median tintrex first_frame_ms)" "$(lowest first_frame_ms)") | at most 0.5 |"
  echo "| first frame, Tintrex / Qt floor | $(ratio "$(median tintrex first_frame_ms)" "$(median qt-floor first_frame_ms)") | at most 1.1 |"
  echo "| peak RSS, Tintrex / lightest peer | $(ratio "$(median tintrex peak_rss_kb)" "$(lowest peak_rss_kb)") | at most 0.75 |"
  echo "| own memory, Tintrex / Qt floor | $(ratio "$(median tintrex anon_kb)" "$(median qt-floor anon_kb)") | at most 1.2 |"
  echo
  echo "## Refresh (Google Benchmark, offscreen)"
  echo
  echo '```'
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_tintrex" --benchmark_min_time=0.2 2>/dev/null
  echo '```'
} >"$out"
cat "$out"
