#!/usr/bin/env bash
# Runs a command with DISPLAY set to a private Xvfb server, which is stopped afterwards.
set -euo pipefail

displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$displayfile"' EXIT

for _ in $(seq 100); do
  [ -s "$displayfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$displayfile" ] || { echo "with-xvfb: Xvfb gave no display" >&2; exit 1; }
DISPLAY=:$(head -n1 "$displayfile")
export DISPLAY
"$@"
