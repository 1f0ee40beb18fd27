#!/usr/bin/env bash
# Measures Tintrex against the colour tools a user would pick instead and
# against a bare Qt window, side by side on one private X server: start-up, then
# the first use of the menu, the colour dialog and a paste, and a drag. Then a long session's
# memory, runs the refresh benchmarks and counts the refresh's instructions, and
# writes bench/RESULTS.md.
# Call it as make bench does:
#   with-xvfb.sh dbus-run-session -- bench/run.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
runs=${RUNS:-21}
out=$here/RESULTS.md
raw=$(mktemp -d)
trap 'rm -rf "$raw"' EXIT
export HOME=$raw/home # the peers write settings; none of that is kept
mkdir -p "$HOME"
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

names=(tintrex qt-floor qt-floor-fonts zenity gcolor3 kcolorchooser gpick)
commands=("$build/src/tintrex" "$build/bench/qtfloor" "$build/bench/qtfloor --fonts" "zenity --color-selection" gcolor3
  kcolorchooser gpick)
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

# First use, and a drag, Tintrex and the floor taking turns, each run in a fresh process.
uses=(menu dialog paste drag)
users=(tintrex qt-floor)
user_commands=("$build/src/tintrex" "$build/bench/qtfloor --use")
for ((run = 0; run < runs; run++)); do
  for use in "${uses[@]}"; do
    for ((k = 0; k < 2; k++)); do
      i=$(((run + k) % 2))
      read -ra command <<<"${user_commands[$i]}"
      "$build/bench/firstframe" --use "$use" -- "${command[@]}" </dev/null >>"$raw/$use-${users[$i]}" 2>/dev/null \
        || echo "bench: ${users[$i]} $use run $run failed" >&2
    done
  done
  printf '.' >&2
done
echo >&2

# Instruction counts do not depend on the load, so they compare across runs and machines.
counts=$("$here/callgrind.sh" "$build" 2>/dev/null || echo "callgrind failed")
count() { echo " $counts" | grep -oE " $1=[0-9]+" | cut -d= -f2; }

# Memory over a long session, and over prompts opened and cancelled, on the same X server.
checkpoints=(2000 12000 50000)
session=$("$build/bench/session" mixed "$(IFS=,; echo "${checkpoints[*]}")" 2>/dev/null || echo "session failed")
prompts=$("$build/bench/session" prompts 300 2>/dev/null || echo "session failed")
field() { echo "$1" | grep -o "$2=[0-9.]*" | cut -d= -f2; }

# min median max of one field for one candidate, in its unit.
stats() { # name field
  grep -o "$2=[0-9.]*" "$raw/$1" | cut -d= -f2 | sort -g | awk '
    { v[NR] = $1 }
    END { if (NR == 0) { print "- - -"; exit }
          m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%g %g %g\n", v[1], m, v[NR] }'
}
median() { stats "$1" "$2" | awk '{ print $2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf (b > 0 ? "%.3f" : "-"), a / b }'; }
lowest() { # field, over the peers
  for n in zenity gcolor3 kcolorchooser gpick; do median "$n" "$1"; done | sort -g | head -n1
}

{
  echo "# Tintrex: start-up, memory and refresh"
  echo
  echo "Measured $(date -u +%Y-%m-%d) by \`make bench\` on $(nproc) cores of"
  echo "$(lscpu | sed -n 's/^Model name: *//p' | head -n1), $(uname -sr), Xvfb, $runs runs per candidate,"
  echo "alternating. First frame: from exec to the first drawn pixels (DAMAGE) on the"
  echo "program's window; CPU: the processor time its threads took by then, which a busy"
  echo "machine stretches less. Peak RSS: VmHWM; own memory: anonymous pages (heap and stacks),"
  echo "both half a second after the first frame. Instructions: counted by callgrind up to the"
  echo "first frame's pixels going to the X server, which the load does not change; the times"
  echo "above move by several per cent from one run to the next, these do not."
  echo "Load average (1, 5, 15 min) before: $load_before."
  echo
  echo "| candidate | first frame ms (min / median / max) | CPU ms (median) | peak RSS KiB (median) | own memory KiB (median) |"
  echo "|---|---|---|---|---|"
  for n in "${names[@]}"; do
    read -r fmin fmed fmax < <(stats "$n" first_frame_ms)
    echo "| $n | $fmin / **$fmed** / $fmax | $(median "$n" cpu_ms) | $(median "$n" peak_rss_kb) | $(median "$n" anon_kb) |"
  done
  echo
  echo "| ratio of medians | measured | target |"
  echo "|---|---|---|"
  echo "| first frame, Tintrex / fastest peer | $(ratio "$(median tintrex first_frame_ms)" "$(lowest first_frame_ms)") | at most 0.5 |"
  echo "| first frame, Tintrex / Qt floor | $(ratio "$(median tintrex first_frame_ms)" "$(median qt-floor first_frame_ms)") | at most 1.05 |"
  echo "| first frame, Tintrex / Qt floor in Tintrex's fonts | $(ratio "$(median tintrex first_frame_ms)" "$(median qt-floor-fonts first_frame_ms)") | |"
  echo "| CPU to the first frame, Tintrex / Qt floor | $(ratio "$(median tintrex cpu_ms)" "$(median qt-floor cpu_ms)") | |"
  echo "| instructions to the first frame (callgrind), Tintrex / Qt floor | $(ratio "$(count tintrex_first_frame_instructions)" "$(count floor_first_frame_instructions)") ($(count tintrex_first_frame_instructions) / $(count floor_first_frame_instructions)) | at most 0.98 |"
  echo "| instructions to the first frame (callgrind), Tintrex / Qt floor in Tintrex's fonts | $(ratio "$(count tintrex_first_frame_instructions)" "$(count fonts_floor_first_frame_instructions)") ($(count tintrex_first_frame_instructions) / $(count fonts_floor_first_frame_instructions)) | at most 0.85 |"
  echo "| peak RSS, Tintrex / lightest peer | $(ratio "$(median tintrex peak_rss_kb)" "$(lowest peak_rss_kb)") | at most 0.75 |"
  echo "| peak RSS, Tintrex / Qt floor | $(ratio "$(median tintrex peak_rss_kb)" "$(median qt-floor peak_rss_kb)") | at most 1.02 |"
  echo "| own memory, Tintrex / Qt floor | $(ratio "$(median tintrex anon_kb)" "$(median qt-floor anon_kb)") | at most 1.2 |"
  echo
  echo "## First use"
  echo
  echo "Each in a fresh process, half a second after its first frame, with the window"
  echo "focused; from the input (XTEST) to the first drawn pixels it brings: the menu's"
  echo "window, the dialog's window, the preview in the pasted colour. The floor is"
  echo "\`qtfloor --use\`: the same menu, Qt's colour dialog and a paste, made on first use."
  echo
  echo "| first use | Tintrex ms (min / median / max) | Qt floor ms (min / median / max) | Tintrex / floor | target |"
  echo "|---|---|---|---|---|"
  targets=(1.2 1.1 1.1)
  labels=("right click to the menu" "Color -> HTML to the dialog" "Ctrl+V to the new colour")
  for ((u = 0; u < ${#labels[@]}; u++)); do
    use=${uses[$u]}
    read -r tmin tmed tmax < <(stats "$use-tintrex" first_use_ms)
    read -r fmin fmed fmax < <(stats "$use-qt-floor" first_use_ms)
    echo "| ${labels[$u]} | $tmin / **$tmed** / $tmax | $fmin / **$fmed** / $fmax | $(ratio "$tmed" "$fmed") | at most ${targets[$u]} |"
  done
  echo
  echo "## A drag"
  echo
  echo "The red thumb dragged along its bar and back, one pixel an event, 10,000 events a second"
  echo "for a second (XTEST), then let go; the floor's bars show each move as a paste does. Each"
  echo "draws as often as it can keep up: frames are the first damage of each drawing seen on"
  echo "the window, the CPU is the process's from the press to the last frame."
  echo
  echo "| drag | Tintrex (min / median / max) | Qt floor (min / median / max) | Tintrex / floor | target |"
  echo "|---|---|---|---|---|"
  for figure in "frames drawn:drag_frames:" "CPU ms per frame:drag_cpu_per_frame_ms:at most 1.05"; do
    IFS=: read -r label field target <<<"$figure"
    read -r tmin tmed tmax < <(stats drag-tintrex "$field")
    read -r fmin fmed fmax < <(stats drag-qt-floor "$field")
    echo "| $label | $tmin / **$tmed** / $tmax | $fmin / **$fmed** / $fmax | $(ratio "$tmed" "$fmed") | $target |"
  done
  echo
  echo "## A long session"
  echo
  echo "Anonymous memory (RssAnon) of the real window on the same X server (\`bench/session\`), over"
  echo "mixed actions played by Qt Test's input in the program, each waited for: clicks on the"
  echo "bars, drags of their thumbs, pastes (now and then of no colour, and its message), the"
  echo "forms menu on the preview and on the code field, the code prompt, the colour dialog,"
  echo "undo and redo, the text box and the bars' keys."
  echo
  echo "| after actions | anonymous KiB |"
  echo "|---|---|"
  for n in "${checkpoints[@]}"; do
    echo "| $n | $(field "$session" "anon_kb_at_$n") |"
  done
  echo
  growth=$(awk -v a="$(field "$session" "anon_kb_at_${checkpoints[0]}")" -v b="$(field "$session" "anon_kb_at_${checkpoints[1]}")" \
    'BEGIN { printf "%.0f", b - a }')
  echo "| memory | measured | target |"
  echo "|---|---|---|"
  echo "| growth over the 10,000 actions after a warm-up of ${checkpoints[0]} | $growth KiB | under 1024 KiB |"
  echo "| growth per action after the warm-up, to ${checkpoints[2]} | $(field "$session" bytes_per_action) B | |"
  echo "| a prompt opened and cancelled, over 300 after a warm-up of 50 | $(field "$prompts" prompt_bytes) B | under 200 B |"
  echo
  echo "## Refresh"
  echo
  echo "Instructions per scroll step (callgrind, \`bench/callgrind.sh\`), which the load"
  echo "does not change: the refresh logic alone $(count logic_instructions_per_step) (target: at most"
  echo "62,000 with no accessibility client listening), a step with its painting"
  echo "$(count painted_instructions_per_step)."
  echo
  echo "Times (Google Benchmark, offscreen). \`Control\` runs code that never changes: a"
  echo "slower machine or a busier one shows there first, so compare the others with it."
  echo
  echo '```'
  QT_QPA_PLATFORM=offscreen "$build/bench/bench_tintrex" --benchmark_min_time=0.2 2>/dev/null
  echo '```'
  echo
  echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)."
} >"$out"
cat "$out"
