#!/usr/bin/env bash
# Runs a command on $DISPLAY under openbox, a real window manager, which is stopped afterwards.
# Openbox reads its packaged configuration only, never the user's.
set -euo pipefail

# Openbox marks the root window while it is still starting up, and does not activate a window
# mapped before it is running; it runs its startup command only once it is.
work=$(mktemp -d)
running=$work/running
openbox --config-file /etc/xdg/openbox/rc.xml --sm-disable --startup "touch $running" >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; rm -rf "$work"' EXIT

for _ in $(seq 100); do
  [ -e "$running" ] && break
  kill -0 "$wm" 2>/dev/null || { echo "with-openbox: openbox did not start" >&2; exit 1; }
  sleep 0.1
done
[ -e "$running" ] || { echo "with-openbox: openbox did not start" >&2; exit 1; }
"$@"
