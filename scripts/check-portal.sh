#!/usr/bin/env bash
# Picks a colour from the screen through the real desktop portal: a private
# headless sway session with pipewire, xdg-desktop-portal and its wlr and gtk
# backends on a private session bus, Tintrex on that display, and a virtual
# pointer that clicks Color -> HTML, Pick Screen Color, then the point slurp asks for.
# The sway background's colour must then show in the dialog and, after OK, in the
# window. The same session first checks that a click on a bar's arrow moves the colour.
#   check-portal.sh TINTREX VIRTUAL_POINTER
# sway refuses to run as root, so as root the session runs as nobody, from copies
# of the binaries in a temporary folder that user can read.
set -uo pipefail

readonly Background=ff8000 # the colour put on screen to be picked
readonly Wait=10           # seconds any one step may take
readonly check=check-portal log_lines=20
# shellcheck source-path=SCRIPTDIR source=session.sh
. "$(dirname "$0")/session.sh"

if [ "${1:-}" != --session ]; then
  [ $# -eq 2 ] || { echo "usage: $0 TINTREX VIRTUAL_POINTER" >&2; exit 2; }
  new_work
  chmod 755 "$work"
  cp "$1" "$work/tintrex" && cp "$2" "$work/virtual-pointer" && cp "$0" "$work/check-portal.sh" \
    && cp "$(dirname "$0")/session.sh" "$work/" \
    && cp "$(dirname "$0")/../tests/session-bus.conf" "$work/bus.conf" || exit 1
  user=()
  if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$work"
    user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  fi
  # Every step is bounded; this bounds them all, should one hang in a way no step sees.
  timeout 300 "${user[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 bash "$work/check-portal.sh" --session "$work"
  exit
fi

work=$2
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
export XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
# The software renderer draws the pointer into what grim captures, so every pointer is see-through.
export XCURSOR_PATH=$work/cursors XCURSOR_THEME=clear XCURSOR_SIZE=24
export QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XCURSOR_PATH/clear/cursors"
mkdir -m 700 "$XDG_RUNTIME_DIR"

trap 'exit 1' TERM INT

# A cursor theme of one see-through pixel under every name a pointer is asked for here.
le32() {
  # shellcheck disable=SC2059 # the escapes are made first, then printed as bytes
  printf "$(printf '\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)))"
}
{
  printf Xcur; le32 16; le32 0x10000; le32 1
  le32 0xfffd0002; le32 24; le32 28
  le32 36; le32 0xfffd0002; le32 24; le32 1; le32 1; le32 1; le32 0; le32 0; le32 0; le32 0
} >"$XCURSOR_PATH/clear/cursors/default"
for name in left_ptr arrow top_left_arrow crosshair cross tcross xterm text ibeam hand1 hand2 pointer \
  pointing_hand grab grabbing openhand closedhand dnd-move dnd-copy dnd-none forbidden not-allowed \
  wait watch progress left_ptr_watch; do
  ln -s default "$XCURSOR_PATH/clear/cursors/$name"
done

cat >"$work/sway.conf" <<EOF
# The background is a client of the script's own, which it ends and reaps itself.
swaybg_command -
default_border none
default_floating_border none
focus_follows_mouse no
xwayland disable
seat * xcursor_theme clear 24
EOF
start sway sway -c "$work/sway.conf"
sway=${pids[-1]}
await "sway made no IPC socket" compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.$sway.sock" >/dev/null
SWAYSOCK=$(compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.$sway.sock")
export SWAYSOCK
await "sway made no Wayland socket" compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]" >/dev/null
WAYLAND_DISPLAY=$(basename "$(compgen -G "$XDG_RUNTIME_DIR/wayland-[0-9]" | head -n1)")
export WAYLAND_DISPLAY
read -r layoutWidth layoutHeight < <(timeout 10 swaymsg -t get_outputs -r | jq -r '.[0].rect | "\(.width) \(.height)"')
[ -n "${layoutHeight:-}" ] || fail "sway has no output"
# window TITLE: the x, y, width and height of Tintrex's window with that title, in layout pixels.
window() {
  timeout 10 swaymsg -t get_tree -r | jq -r --arg title "$1" '.. | objects | select(.app_id? == "example.korvane.Tintrex"
    and .name == $title and .visible) | .rect | "\(.x) \(.y) \(.width) \(.height)"' | head -n1 | grep .
}
# pixel X Y: the colour on screen at a layout point, as rrggbb.
pixel() {
  timeout 10 grim -g "$1,$2 1x1" -t ppm - | tail -c 3 | od -An -tx1 | tr -d ' \n'
}
# count X Y WIDTH HEIGHT: how many pixels of that rectangle have the picked colour.
count() {
  timeout 10 grim -g "$1,$2 ${3}x$4" -t ppm - | tail -c $(($3 * $4 * 3)) | od -An -v -tx1 -w3 | tr -d ' ' | grep -c "^$Background$"
}
click() {
  local reply
  echo "$1 $2" >&"${pointer[1]}"
  read -r -t 10 reply <&"${pointer[0]}"
  [ "${reply:-}" = "clicked $1 $2" ] || fail "the virtual pointer could not click at $1 $2"
}
is() { [ "$("${@:2}")" = "$1" ]; }
# is_not COLOUR COMMAND...: COMMAND printed a colour, and another one.
is_not() {
  local colour
  colour=$("${@:2}")
  [ ${#colour} -eq 6 ] && [ "$colour" != "$1" ]
}
not() { ! "$@" >/dev/null; }

start swaybg swaybg -o '*' -c "#$Background"
pickX=10 pickY=10 # a point of the background, away from both windows
await "swaybg showed no #$Background" is $Background pixel $pickX $pickY
# The pointer is there before any client starts, so that each one binds it.
coproc pointer { exec "$work/virtual-pointer" "$layoutWidth" "$layoutHeight" 2>"$work/pointer.log"; }
pids+=("$pointer_PID")

start bus dbus-daemon --nofork --config-file="$work/bus.conf" --address="unix:path=$XDG_RUNTIME_DIR/bus"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
await "the session bus did not start" dbus-send --session --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.GetId

start pipewire pipewire
await "pipewire did not start" test -S "$XDG_RUNTIME_DIR/pipewire-0"
start portal-wlr /usr/libexec/xdg-desktop-portal-wlr
await "xdg-desktop-portal-wlr did not start" owned org.freedesktop.impl.portal.desktop.wlr
start portal-gtk env GDK_BACKEND=wayland /usr/libexec/xdg-desktop-portal-gtk
await "xdg-desktop-portal-gtk did not start" owned org.freedesktop.impl.portal.desktop.gtk
# Only these two backends, whatever others are installed here.
portal_backend wlr org.freedesktop.impl.portal.desktop.wlr \
  'org.freedesktop.impl.portal.Screenshot;org.freedesktop.impl.portal.ScreenCast;' sway
portal_backend gtk org.freedesktop.impl.portal.desktop.gtk 'org.freedesktop.impl.portal.Access;' sway
start portal env XDG_DESKTOP_PORTAL_DIR="$work/portals" /usr/libexec/xdg-desktop-portal
await "xdg-desktop-portal did not start" owned org.freedesktop.portal.Desktop
dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
  org.freedesktop.DBus.Properties.Get string:org.freedesktop.portal.Screenshot string:version >/dev/null \
  || fail "the portal offers no Screenshot interface"

start tintrex "$work/tintrex"
await "Tintrex showed no window" window "Tintrex v2.0" >/dev/null
read -r wx wy ww wh < <(window "Tintrex v2.0")
[ "$ww $wh" = "381 192" ] || fail "the window is ${ww}x$wh, not the 381x192 its layout is drawn at"

# The preview's inside, and the middle of the red bar's right arrow and of Color -> HTML.
previewX=$((wx + 20)) previewY=$((wy + 20))
await "the preview does not show black" is 000000 pixel $previewX $previewY
click $((wx + 120 + 249 - 8)) $((wy + 24 + 8))
await "a click on the red bar's arrow did not move the colour to #010000" is 010000 pixel $previewX $previewY
echo "check-portal: a click on the red bar's arrow moved the preview to #010000"

click $((wx + 8 + 48)) $((wy + 144 + 8))
await "Color -> HTML showed no dialog" window "Select Color" >/dev/null
read -r dx dy dw dh < <(window "Select Color")
# The dialog's buttons stand in one row just above its bottom margin: OK first, as
# Qt orders them outside GNOME and KDE, and Pick Screen Color the widest, its label
# the longest. Each is found as a run of pixels that differ from the dialog's own.
buttonY=$((dy + dh - 20))
buttons() {
  timeout 10 grim -g "$dx,$buttonY ${dw}x1" -t ppm - | tail -c $((dw * 3)) | od -An -v -tx1 -w3 | tr -d ' ' \
    | awk 'NR == 1 { background = $1 }
      $1 != background { if (!start) start = NR; end = NR; next }
      start && NR - end > 2 { print start - 1, end - 1, end - start; start = 0 }'
}
three_buttons() { [ "$(buttons | wc -l)" -eq 3 ]; }
await "the dialog's button row is not OK, Pick Screen Color and Cancel: $(buttons | tr '\n' ' ')" three_buttons
read -r okFrom okTo _ < <(buttons | head -n1)
read -r pickFrom pickTo _ < <(buttons | sort -k3,3n | tail -n1)
before=$(count "$dx" "$dy" "$dw" "$dh")
click $((dx + (pickFrom + pickTo) / 2)) "$buttonY"
# slurp shades the screen while it asks for a point.
await "Pick Screen Color started no point selection" is_not $Background pixel $pickX $pickY
click $pickX $pickY
shown() { [ "$(count "$dx" "$dy" "$dw" "$dh")" -gt $((before + 1000)) ]; }
await "the dialog does not show the picked #$Background" shown
echo "check-portal: the portal picked #$Background, which the dialog shows ($before pixels of it before, $(count "$dx" "$dy" "$dw" "$dh") after)"
click $((dx + (okFrom + okTo) / 2)) "$buttonY"
await "OK did not close the dialog" not window "Select Color"
await "after OK the preview does not show #$Background" is $Background pixel $previewX $previewY
echo "check-portal: after OK the window shows #$Background"
