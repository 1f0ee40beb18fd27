#!/usr/bin/env bash
# Runs a user's session of Tintrex (move a channel, type a code, pick a colour
# in the colour dialog and add it to the custom colours, close the window) with
# a fresh home and fresh XDG folders, under strace, and fails if the program
# wrote, made or removed any file anywhere, or so much as looked at the settings
# all Qt programs share.
# Call it inside with-xvfb.sh, with the program and tests/tools/close-window.
set -euo pipefail
binary=$1 close_tool=$2
# The texts it waits for are the C locale's.
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
for d in home config cache data state runtime; do mkdir -p "$fresh/$d"; done
chmod 700 "$fresh/runtime"
# One trace file per thread: interleaved threads would split a call over two
# lines, its result on the second, and an unanswered call would look like a write.
trace=$fresh/trace
log=$fresh/trace.log

HOME=$fresh/home XDG_CONFIG_HOME=$fresh/config XDG_CACHE_HOME=$fresh/cache XDG_DATA_HOME=$fresh/data \
XDG_STATE_HOME=$fresh/state XDG_RUNTIME_DIR=$fresh/runtime QT_QPA_PLATFORM=xcb \
  strace -ff -qq -o "$trace" -e trace=%file,%desc -e signal=none "$binary" >/dev/null 2>&1 &
app=$!

fail() { echo "check-clean-disk: $*" >&2; kill "$app" 2>/dev/null; exit 1; }
# Polls a check every 0.1 s, for 10 s at most.
wait_until() { # what it means when the check never holds, then the check
  local what=$1; shift
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  fail "$what"
}
viewable() { xwininfo -name "$1" 2>/dev/null | grep IsViewable >/dev/null; }
focused() { [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = "$1" ]; }
# The window sits at 257,169 on a bare X server; points are its controls in layout units.
click() { xdotool mousemove $((257 + $1)) $((169 + $2)) click 1; }
# What the preview shows on the screen: the colour the session really applied.
preview() { import -silent -window root -crop 1x1+$((257 + 12))+$((169 + 12)) -depth 8 txt:- | grep "#$1 " >/dev/null; }
# How many pixels of one colour the colour dialog shows on the screen.
in_dialog() {
  local geometry
  geometry=$(xwininfo -name "Select Color" 2>/dev/null | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { if (w) printf "%sx%s+%s+%s", w, h, x, y }')
  [ -n "$geometry" ] || { echo 0; return; }
  import -silent -window root -crop "$geometry" +repage png:- \
    | convert png:- -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:round(mean*w*h)]' info:
}
more_in_dialog() { [ "$(in_dialog "$1")" -gt "$2" ]; }
# The count once two looks in a row agree: the dialog has drawn all of a change.
steady_in_dialog() {
  local last now
  last=$(in_dialog "$1")
  for _ in $(seq 100); do
    now=$(in_dialog "$1")
    [ "$now" = "$last" ] && { echo "$now"; return; }
    last=$now
  done
  fail "the dialog never settled"
}

wait_until "the window never showed" viewable "Tintrex v2.0"
click 364 32                                     # red scroll bar's right arrow
wait_until "the first click on the red arrow was lost" preview 010000
click 364 32
wait_until "the second click on the red arrow was lost" preview 020000
click 56 136                                     # HTML -> Color
wait_until "the code prompt never had the keyboard" focused "HTML to Color"
# A line edit takes typed keys in order, before the Return that follows them.
xdotool type --delay 20 acac96; xdotool key Return
wait_until "the typed code was not applied" preview ACAC96
click 56 152                                     # Color -> HTML
wait_until "the colour dialog never had the keyboard" focused "Select Color"
# A code in the dialog's HTML field, added to the custom colours, then OK, each
# key once the dialog shows what the one before did. Alt+H selects the field's
# code, in the selection colour of Qt's own palette; nothing else in the dialog
# is drawn in it.
xdotool key alt+h
wait_until "Alt+H never selected the HTML field" more_in_dialog '#308CC6' 0
xdotool type --delay 20 '#1e88e5'
wait_until "the dialog never took the typed code" more_in_dialog '#1E88E5' 0
# The dialog's swatch shows it; once added, the first custom colour shows it too.
# The button takes Alt+A as a click 100 ms later, after a Return sent at once.
swatch=$(steady_in_dialog '#1E88E5')
xdotool key alt+a
wait_until "Alt+A never added the custom colour" more_in_dialog '#1E88E5' "$swatch"
xdotool key Return
wait_until "the colour picked in the dialog was not applied" preview 1E88E5
"$close_tool" "Tintrex v2.0"
# strace ends with the program, which ends once its window is closed.
ended() { ! kill -0 "$app" 2>/dev/null; }
wait_until "the program did not end after its window was closed" ended
wait "$app"
cat "$trace".* >"$log"

# Successful opens for writing, and every successful call that makes, moves or removes a file.
calls='(open|openat|creat|mkdir|mkdirat|rename|renameat|renameat2|unlink|unlinkat|link|linkat|symlink|symlinkat|truncate)'
writes=$(grep -E "^$calls\(" "$log" | grep -vE '= -1 ' \
  | awk '/^open(at)?\(/ && !/O_(WRONLY|RDWR|CREAT|TRUNC)/ { next } { print }' \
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
# Qt saves the custom colours when its dialog's data goes, at the end; with the
# settings sent to /dev/null that shows as a failed mkdir there. Without it this
# session never tried the saving it is meant to watch.
grep -qE '^mkdir\("/dev/null",' "$log" \
  || { echo "check-clean-disk: Qt never tried to save the custom colour" >&2; exit 1; }
left=$(find "$fresh" -mindepth 2)
[ -z "$left" ] || { echo "check-clean-disk: files left behind: $left" >&2; exit 1; }
echo "check-clean-disk: $(grep -c . "$log") file calls traced, none wrote"
