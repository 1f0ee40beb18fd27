#!/usr/bin/env bash
# Runs a command on $DISPLAY under openbox, a real window manager, which is stopped afterwards.
# Openbox reads its packaged configuration only, never the user's.
set -euo pipefail

openbox --config-file /etc/xdg/openbox/rc.xml --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null' EXIT

# A window manager announces itself on the root window once it manages windows.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || { echo "with-openbox: openbox did not start" >&2; exit 1; }
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "with-openbox: openbox did not start" >&2; exit 1; }
"$@"
