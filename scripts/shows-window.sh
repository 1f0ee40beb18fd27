#!/usr/bin/env bash
# Starts a Tintrex binary on the current X display and succeeds once its
# main window is mapped; the program is then ended.
set -uo pipefail
binary=$1
QT_QPA_PLATFORM=xcb "$binary" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
for _ in $(seq 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Tintrex v2.0"'; then
    echo "shows-window: $binary opened its window"
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || { echo "shows-window: $binary ended without a window" >&2; exit 1; }
  sleep 0.1
done
echo "shows-window: no window from $binary after 10 s" >&2
exit 1
