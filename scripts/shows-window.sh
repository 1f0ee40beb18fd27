#!/usr/bin/env bash
# Starts a Tintrex binary on the current X display and succeeds once its
# main window is mapped, with no Wayland code loaded; the program is then ended.
set -uo pipefail
binary=$1
QT_QPA_PLATFORM=xcb "$binary" >/dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
for _ in $(seq 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Tintrex v2.0"'; then
    # The Wayland code is a module of its own, so that X11 sessions do not load it.
    if grep -q wayland "/proc/$pid/maps"; then
      echo "shows-window: $binary loaded Wayland code on X11:" >&2
      grep wayland "/proc/$pid/maps" | awk '{ print $6 }' | sort -u >&2
      exit 1
    fi
    echo "shows-window: $binary opened its window"
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || { echo "shows-window: $binary ended without a window" >&2; exit 1; }
  sleep 0.1
done
echo "shows-window: no window from $binary after 10 s" >&2
exit 1
