#!/usr/bin/env bash
# Runs a user's session of Tintrex (move a channel, type a code, pick a colour
# in the colour dialog, close the window) with a fresh home and fresh
# XDG folders, under strace, and fails if the program wrote, made or removed
# any file anywhere, or so much as looked at the settings all Qt programs share.
# Call it inside with-xvfb.sh, with the program and tests/tools/close-window.
set -euo pipefail
binary=$1 close_tool=$2
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
for d in home config cache data state runtime; do mkdir -p "$fresh/$d"; done
chmod 700 "$fresh/runtime"
log=$fresh/trace.log

HOME=$fresh/home XDG_CONFIG_HOME=$fresh/config XDG_CACHE_HOME=$fresh/cache XDG_DATA_HOME=$fresh/data \
XDG_STATE_HOME=$fresh/state XDG_RUNTIME_DIR=$fresh/runtime QT_QPA_PLATFORM=xcb \
  strace -f -qq -o "$log" -e trace=%file,%desc -e signal=none "$binary" >/dev/null 2>&1 &
app=$!

window() { xwininfo -root -tree | grep -q "\"$1\""; }
wait_for() { # a window title, shown or gone
  for _ in $(seq 100); do
    if [ "$2" = shown ] && window "$1"; then return 0; fi
    if [ "$2" = gone ] && ! window "$1"; then return 0; fi
    sleep 0.1
  done
  echo "check-clean-disk: window \"$1\" not $2" >&2
  kill "$app"
  exit 1
}

wait_for "Tintrex v2.0" shown
# The window sits at 257,169 on a bare X server; points are its controls in layout units.
click() { xdotool mousemove $((257 + $1)) $((169 + $2)) click 1; sleep 0.2; }
click 364 32; click 364 32                       # red scroll bar's right arrow
click 56 136; wait_for "HTML to Color" shown     # HTML -> Color
sleep 0.5                                        # until the prompt has the keyboard
xdotool type --delay 20 acac96; xdotool key Return
wait_for "HTML to Color" gone
click 56 152; wait_for "Select Color" shown      # Color -> HTML
sleep 0.5
xdotool key Return                               # OK
wait_for "Select Color" gone
"$close_tool" "Tintrex v2.0"
wait "$app"

# Successful opens for writing, and every successful call that makes, moves or removes a file.
calls='(open|openat|creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|link|linkat|symlink|symlinkat|truncate)'
writes=$(grep -E "^[0-9]+ +$calls\(" "$log" | grep -vE '= -1 ' \
  | awk '/^[0-9]+ +open(at)?\(/ && !/O_(WRONLY|RDWR|CREAT|TRUNC)/ { next } { print }' \
  | grep -vE '"/(dev|proc|sys)/' || true)
if [ -n "$writes" ]; then
  echo "check-clean-disk: the program wrote to disk:" >&2
  echo "$writes" >&2
  exit 1
fi
shared=$(grep -F 'QtProject.conf' "$log" | grep -vF '"/dev/null/' || true)
if [ -n "$shared" ]; then
  echo "check-clean-disk: the program looked at the settings Qt programs share:" >&2
  echo "$shared" >&2
  exit 1
fi
left=$(find "$fresh" -mindepth 2 ! -path "$log")
[ -z "$left" ] || { echo "check-clean-disk: files left behind: $left" >&2; exit 1; }
echo "check-clean-disk: $(grep -c . "$log") file calls traced, none wrote"
