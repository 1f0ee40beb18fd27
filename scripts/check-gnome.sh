#!/usr/bin/env bash
# Tintrex on GNOME's own Wayland session, as a user meets it: a private headless
# GNOME Shell on private session and system buses, Tintrex started on it, keys and
# pointer through mutter's remote desktop. From the Wayland protocol log, the
# shell's window list, its window menu and screenshots it checks that the main
# window and the code prompt offer no maximise and that GNOME's maximise key
# changes nothing, that a right click on the title opens GNOME's window menu, that
# the window has GTK's rounded corners and border, that the size limits each declares
# are its whole size, that their titles are whole, and that the prompt and its message
# are centred on the window; then that Pick Screen Color, through GNOME's own portal
# backend and the shell's picker, brings the desktop's colour into the colour dialog
# and, after OK, the window; that the title bar still lights up under the pointer
# after the dialogs; that GNOME's text scaling at 1.25, told through the portal, lays
# the window out again 1.25 times as large, and grows the prompt's text, also while it
# is open; and that the shell showed no notice for it.
#   check-gnome.sh TINTREX GNOME_SHELL_DRIVER [SHOTS_DIR]
# SHOTS_DIR, when given, keeps the screenshots of the window, the window menu, the
# prompt, the message and the colour dialog, before and after the pick, the hovered
# title bar and the window at a text scaling of 1.25. GNOME Shell's stand-in login manager is used
# once /run/systemd is an empty folder, in a mount namespace of the check's own.
# As root, the session runs as nobody, from copies of the binaries in a temporary
# folder that user can read.
set -uo pipefail

readonly Wait=20 # seconds any one step may take; the shell's first frames are slow
# Wayland's protocol log and blank lines are left out of the logs a failure prints.
readonly check=check-gnome log_lines=15 log_noise='^\[|^ *$'
# shellcheck source-path=SCRIPTDIR source=session.sh
. "$(dirname "$0")/session.sh"

case "${1:-}" in
--namespace)
  # Root in a mount namespace of its own: hides the machine's login manager.
  mount -t tmpfs tmpfs /run/systemd || exit 1
  work=$2
  user=()
  [ "$(id -u)" -eq 0 ] && user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
  exec "${user[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 bash "$work/check-gnome.sh" --session "$work"
  ;;
--session)
  work=$2
  export HOME=$work/home XDG_RUNTIME_DIR=$work/run
  mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR" || exit 1
  # An empty system bus: GNOME Shell asks it for services and copes with none.
  cat >"$work/system-bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$XDG_RUNTIME_DIR/system-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow receive_sender="*"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
  dbus-daemon --nofork --config-file="$work/system-bus.conf" >"$work/system-bus.log" 2>&1 &
  systemBus=$!
  trap 'kill $systemBus 2>/dev/null && wait $systemBus 2>/dev/null' EXIT
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/system-bus" ] && break
    sleep 0.1
  done
  export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/system-bus
  dbus-run-session --config-file="$work/bus.conf" -- bash "$work/check-gnome.sh" --bus "$work"
  exit
  ;;
--bus) ;; # the checks, below
*)
  [ $# -ge 2 ] && [ $# -le 3 ] || { echo "usage: $0 TINTREX GNOME_SHELL_DRIVER [SHOTS_DIR]" >&2; exit 2; }
  new_work
  chmod 755 "$work"
  # The program's Wayland module is found beside it, as in its build folder.
  cp "$1" "$work/tintrex" && cp "$(dirname "$1")/tintrex-wayland.so" "$work/" && cp "$2" "$work/gnome-shell-driver" && cp "$0" "$work/check-gnome.sh" \
    && cp "$(dirname "$0")/session.sh" "$work/" \
    && cp "$(dirname "$0")/../tests/session-bus.conf" "$work/bus.conf" && mkdir "$work/shots" || exit 1
  namespace=(unshare --mount)
  if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$work"
  else
    namespace+=(--map-current-user)
  fi
  # Every step is bounded; this bounds them all, should one hang in a way no step sees.
  timeout 300 "${namespace[@]}" bash "$work/check-gnome.sh" --namespace "$work"
  status=$?
  if [ -n "${3:-}" ]; then
    mkdir -p "$3" && cp "$work"/shots/*.png "$3"/ 2>/dev/null
  fi
  exit $status
  ;;
esac

work=$2
shots=$work/shots
export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland GSETTINGS_BACKEND=memory
trap 'exit 1' TERM INT

# A session mode of the check's own: GNOME's user session with one extension more, which
# writes each notice the shell shows to the shell's log, where the check reads them.
notices=$work/data/gnome-shell/extensions/notices@check-gnome
mkdir -p "$work/data/gnome-shell/modes" "$notices" || exit 1
echo '{ "parentMode": "user", "enabledExtensions": ["notices@check-gnome"] }' >"$work/data/gnome-shell/modes/check-gnome.json"
echo '{ "uuid": "notices@check-gnome", "name": "Notices", "description": "Logs notices", "shell-version": ["43"] }' \
  >"$notices/metadata.json"
cat >"$notices/extension.js" <<'END'
const Main = imports.ui.main;
let added = 0;
function enable() {
    added = Main.messageTray.connect('source-added', (tray, source) => {
        source.connect('notification-added', (from, notice) => log(`check-gnome notice: ${notice.bannerBodyText}`));
    });
}
function disable() {
    Main.messageTray.disconnect(added);
}
END
start shell env XDG_DATA_DIRS="$work/data:/usr/share" \
  gnome-shell --headless --wayland --no-x11 --virtual-monitor 1280x1024 --mode=check-gnome
await "GNOME Shell made no Wayland socket" test -S "$XDG_RUNTIME_DIR/wayland-0"
export WAYLAND_DISPLAY=wayland-0
await "GNOME Shell offers no screenshots" owned org.gnome.Shell.Screenshot
await "mutter offers no remote desktop" owned org.gnome.Mutter.RemoteDesktop

# GNOME's desktop portal backend, alone, for Pick Screen Color: it asks the shell to pick.
# Its settings, which it tells through the portal, are read from a file the check writes
# and the backend watches: GNOME's text scaling first at 1.
settings=$HOME/.config/glib-2.0/settings
mkdir -p "$settings" || exit 1
# interface SETTING...: GNOME's interface settings, one key=value each, written whole at once, so
# that the backend never reads a file half written (an empty one resets every setting).
interface() {
  printf '[org/gnome/desktop/interface]\n' >"$settings/keyfile.new" && printf '%s\n' "$@" >>"$settings/keyfile.new" \
    && mv "$settings/keyfile.new" "$settings/keyfile"
}
text_scaling() { interface "text-scaling-factor=$1"; }
text_scaling 1.0
start portal-gnome env GDK_BACKEND=wayland GSETTINGS_BACKEND=keyfile /usr/libexec/xdg-desktop-portal-gnome
await "xdg-desktop-portal-gnome did not start" owned org.freedesktop.impl.portal.desktop.gnome
portal_backend gnome org.freedesktop.impl.portal.desktop.gnome \
  'org.freedesktop.impl.portal.Screenshot;org.freedesktop.impl.portal.Settings;' GNOME
# The portal offers screenshots only beside a backend for access dialogs, which
# picking a colour never asks for: the driver's name stands in for it.
portal_backend gtk org.freedesktop.impl.portal.desktop.gtk 'org.freedesktop.impl.portal.Access;' GNOME

# The keyboard and pointer are there before Tintrex starts (from the first key
# on), so that it binds them.
coproc driver { exec "$work/gnome-shell-driver" 2>"$work/driver.log"; }
pids+=("$driver_PID")
await "the driver did not start" owned org.freedesktop.impl.portal.desktop.gtk
start portal env XDG_DESKTOP_PORTAL_DIR="$work/portals" /usr/libexec/xdg-desktop-portal
await "xdg-desktop-portal did not start" owned org.freedesktop.portal.Desktop
dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
  org.freedesktop.DBus.Properties.Get string:org.freedesktop.portal.Screenshot string:version >/dev/null \
  || fail "the portal offers no Screenshot interface"
# ask COMMAND: one command to the driver; its answer's lines after "ok" are printed.
# Never in a subshell, which has no way to the driver. try: the same, failing
# instead of ending the check when the driver could not.
try() { quiet=1 ask "$@"; }
ask() {
  local reply lines
  echo "$*" >&"${driver[1]}"
  read -r -t 30 reply <&"${driver[0]}" || fail "the driver did not answer $*"
  case "$reply" in
  "ok "*)
    lines=${reply#ok }
    while ((lines-- > 0)); do
      read -r -t 10 reply <&"${driver[0]}" && echo "$reply"
    done
    ;;
  ok) ;;
  *)
    [ -z "${quiet:-}" ] || return 1
    fail "the driver could not $*: $reply"
    ;;
  esac
}

shot=$work/screen.png
# shoot [NAME]: a screenshot of the whole screen, kept as NAME.png when named.
shoot() {
  rm -f "$shot"
  ask shot "$shot"
  [ -s "$shot" ] || fail "the shell wrote no screenshot"
  [ -z "${1:-}" ] || cp "$shot" "$shots/$1.png"
}
# pixels X Y WIDTH HEIGHT: the colours of a rectangle of the last screenshot, one
# rrggbb a line, row by row.
pixels() {
  convert "$shot" -crop "${3}x$4+$1+$2" +repage -depth 8 rgb:- | od -An -v -tx1 -w3 | tr -d ' '
}
# reds X Y WIDTH HEIGHT: the same pixels' red levels, 0 to 255; grey is all this needs.
reds() {
  convert "$shot" -crop "${3}x$4+$1+$2" +repage -depth 8 rgb:- | od -An -v -tu1 -w3 | awk '{ print $1 }'
}
# box COLOUR [X Y WIDTH HEIGHT]: where that colour is on the last screenshot, or
# in that part of it, as X Y WIDTH HEIGHT of the smallest rectangle around it.
box() {
  local x=${2:-0} y=${3:-0} found
  found=$(convert "$shot" -crop "${4:-100000}x${5:-100000}+$x+$y" +repage -fill black +opaque "#$1" \
    -fill white -opaque "#$1" -format '%@' info: 2>/dev/null)
  [[ $found =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 0 ] || return 1
  echo $((BASH_REMATCH[3] + x)) $((BASH_REMATCH[4] + y)) "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
}
# window TITLE: sets width, height and focus (1 or 0) to those of the shell's
# window of that title; fails when there is none.
window() {
  local line
  ask windows >"$work/windows"
  line=$(awk -v title="$1" '{ t = $0; sub(/^[^ ]+ [^ ]+ [^ ]+ /, "", t) } t == title { print $1, $2, $3; exit }' \
    "$work/windows")
  [ -n "$line" ] && read -r width height focus <<<"$line"
}
mapped() { window "$1" && [ "$width" -gt 0 ]; }
focused() { mapped "$1" && [ "$focus" = 1 ]; }
gone() { ! window "$1"; }

# The shell takes screenshots once it has started.
started() { rm -f "$shot" && try shot "$shot" && [ -s "$shot" ]; }
await "GNOME Shell took no screenshot" started
# It starts in its overview, which Escape leaves once it is there.
readonly Desktop=023c88 # GNOME's default background, with no picture installed
desktop_shown() {
  shoot && [ "$(pixels 10 600 1 1)" = $Desktop ] && return
  ask key 0xff1b
  return 1
}
await "Escape did not leave the overview" desktop_shown
# The shell's notice that it cannot lock the screen hides the top of the screen a while.
no_notice() { shoot && [ "$(pixels 640 70 1 1)" = $Desktop ]; }
await "the shell's notice stayed" no_notice

start tintrex env QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$work/tintrex"
trace=$work/tintrex.log
await "Tintrex showed no window" mapped "Tintrex v2.0"
ww=$width wh=$height

# toplevels: the Wayland id of each toplevel Tintrex made, in order.
toplevels() { grep -o 'get_toplevel(new id xdg_toplevel@[0-9]*' "$trace" | grep -o '[0-9]*$'; }
# limits ID: the minimum and maximum size the toplevel declared last, and its last window geometry.
limits() {
  local surface
  surface=$(grep "get_toplevel(new id xdg_toplevel@$1)" "$trace" | tail -n1 | grep -o 'xdg_surface@[0-9]*')
  echo "$(grep -o "xdg_toplevel@$1\.set_min_size([0-9]*, [0-9]*)" "$trace" | tail -n1 | grep -o '([^)]*)')" \
    "$(grep -o "xdg_toplevel@$1\.set_max_size([0-9]*, [0-9]*)" "$trace" | tail -n1 | grep -o '([^)]*)')" \
    "$(grep -o "$surface\.set_window_geometry([0-9]*, [0-9]*, [0-9]*, [0-9]*)" "$trace" | tail -n1 \
      | sed -E 's/.*\(0, 0, ([0-9]+), ([0-9]+)\)/(\1, \2)/')"
}
# limits_are_size ID WIDTH HEIGHT: minimum, maximum and geometry are all the size the shell sees.
limits_are_size() {
  local expected="($2, $3) ($2, $3) ($2, $3)"
  [ "$(limits "$1")" = "$expected" ] \
    || fail "toplevel $1 declares min, max and geometry $(limits "$1"), the shell sees ${2}x$3"
}
main=$(toplevels | head -n1)
await "Tintrex drew no frame" grep -q "xdg_surface@[0-9]*\.set_window_geometry" "$trace"
limits_are_size "$main" "$ww" "$wh"
echo "check-gnome: the window's limits and geometry are its size, ${ww}x$wh"

# The layout's sky blue fills the client area, which ends where the window's 1 px
# border does.
readonly SkyBlue=a6caf0
# The window grows into place as the shell shows it: its client area is as wide
# as the window within its border once it is there.
in_place() { shoot && read -r cx cy cw ch < <(box $SkyBlue) && [ $((cw + 2)) -eq "$ww" ]; }
await "no sky blue window as wide as Tintrex's on the screen: $(box $SkyBlue)" in_place
wx=$((cx - 1)) wy=$((cy + ch + 1 - wh))
# GNOME gives a window that it did not start no focus: a click on the window's
# background, between the red bar and the green label, does.
ask move $((cx + 200)) $((cy + 48))
ask click
await "a click did not make the window active" focused "Tintrex v2.0"
shoot window

# GNOME's edge, as GTK draws it: the top corners rounded at 8 px, showing the desktop (on
# the top row the 4 pixels nearest each corner, and not the 5th), and a border a pixel wide
# in the theme's border colour, black at 23%, around the window.
top_row() { pixels "$wx" "$wy" "$ww" 1 | tr '\n' ' '; }
rounded() {
  local row
  read -r -a row <<<"$(top_row)"
  [ "${row[*]:0:4}" = "$Desktop $Desktop $Desktop $Desktop" ] && [ "${row[4]}" != $Desktop ] \
    && [ "${row[*]: -4}" = "$Desktop $Desktop $Desktop $Desktop" ] && [ "${row[-5]}" != $Desktop ]
}
rounded || fail "the window's top corners are not rounded at 8 px: its top row $(top_row | cut -d' ' -f1-6) ..."
readonly Bordered=809bb8 # sky blue under the border
for edge in "$wx $((wy + wh - 20))" "$((wx + ww - 1)) $((wy + wh - 20))" "$((wx + ww / 2)) $((wy + wh - 1))"; do
  read -r ex ey <<<"$edge"
  [ "$(pixels "$ex" "$ey" 1 1)" = $Bordered ] || fail "no border at $ex,$ey: $(pixels "$ex" "$ey" 1 1)"
done
echo "check-gnome: the window's top corners are rounded and its border is GTK's"

# title_is_whole X Y WIDTH BUTTONS: the title's ink, in the title bar at that place,
# is centred on it and keeps clear of the room of BUTTONS buttons at its right end,
# as a title does that is neither cut nor pushed aside. Ink is the title's own
# colour, which the middle of every stroke has, and which nothing the shell shows
# over the bar (a notification) has.
readonly TitleInk=2e3436
title_is_whole() {
  local x=$1 y=$2 width=$3 buttons=$4 clear from to
  clear=$((width - 6 - buttons * 30))
  read -r from to < <(pixels "$x" $((y + 8)) "$clear" 20 | awk -v w="$clear" -v ink=$TitleInk '
    $1 == ink { col = (NR - 1) % w; if (!seen || col < from) from = col; if (col > to) to = col; seen = 1 }
    END { if (seen) print from, to }')
  [ -n "${to:-}" ] || fail "no title at $x,$y"
  [ $((to + 4)) -lt "$clear" ] || fail "the title at $x,$y runs into its buttons (ink $from..$to of $width)"
  local middle=$(((from + to) / 2)) centre=$((width / 2))
  [ $((middle - centre)) -le 2 ] && [ $((centre - middle)) -le 2 ] \
    || fail "the title at $x,$y is not centred on its bar: ink $from..$to, bar $width wide"
}
title_is_whole "$wx" "$wy" "$ww" 2
echo "check-gnome: the window's title is whole and centred"
# grew COUNT [FROM]: COUNT, run afresh each time it is asked, now gives more than FROM ($before).
grew() { [ "$("$1")" -gt "${2:-$before}" ]; }

# No maximise: GNOME's window menu has it but greyed, the maximise key and a double
# click on the title change nothing, and Tintrex never asks for it.
# menu_bands: the brightest ink of each line of text in the window menu, top to bottom.
readonly Menu=303030
# menu_box: where the menu is, right of and below menuX, menuY (the window's corner, or where
# it was opened); the preview's anti-aliased word has a few pixels of its colour.
menu_box() {
  local found
  found=$(box $Menu "$menuX" "$menuY" 400 450) && [ "$(echo "$found" | cut -d' ' -f3)" -ge 200 ] && echo "$found"
}
menu_bands() {
  local mx my mw mh
  read -r mx my mw mh < <(menu_box) || return 1
  # Inside the menu's rounded border, where only its items are.
  reds $((mx + 20)) $((my + 10)) $((mw - 40)) $((mh - 20)) | awk -v w=$((mw - 40)) '
    { row = int((NR - 1) / w); if ($1 > best[row]) best[row] = $1 }
    END {
      for (r = 0; r < NR / w; ++r) {
        if (best[r] > 112) { if (!inside) bands[++n] = 0; inside = 1; if (best[r] > bands[n]) bands[n] = best[r] }
        else inside = 0
      }
      for (i = 1; i <= n; ++i) print bands[i]
    }'
}
menu_shown() { shoot && [ "$(menu_bands | wc -l)" -ge 5 ]; }
menu_gone() { shoot && ! menu_box >/dev/null; }
# The menu takes the keyboard from Tintrex, which gets it back some time after the menu is gone.
enters() { grep -c 'wl_keyboard@[0-9]*\.enter(' "$trace"; }
# no_maximize HOW NAME: the menu opened HOW (since entered was counted) is GNOME's window
# menu, kept as NAME.png, and it has Maximize greyed; Escape closes it, and Tintrex gets the
# keyboard back. Take Screenshot, Hide, Maximize, Move, Resize, ...: Maximize is greyed, Move is not.
no_maximize() {
  local maximize move
  await "$1 showed no window menu" menu_shown
  cp "$shot" "$shots/$2.png"
  read -r maximize move < <(menu_bands | sed -n '3p;4p' | tr '\n' ' ')
  [ "$maximize" -lt 192 ] && [ "$move" -ge 240 ] || fail "the window menu offers Maximize (ink $maximize, Move $move)"
  ask key 0xff1b
  await "Escape did not close the window menu" menu_gone
  await "Tintrex did not get the keyboard back from the window menu" grew enters "$entered"
}
menuX=$wx menuY=$wy
entered=$(enters)
ask key 0xffe9 0x20 # Alt+Space
no_maximize Alt+Space menu
echo "check-gnome: GNOME's window menu offers no Maximize"
# A right click on the title opens it where the pointer is, as on GTK's title bars.
ask move $((wx + ww / 2)) $((wy + 18))
menuX=$((wx + ww / 2 - 10))
entered=$(enters)
ask rightclick
no_maximize "a right click on the title" menu-right-click
echo "check-gnome: a right click on the title opens GNOME's window menu there"

# same_place: the window is still where it was and as large.
same_place() {
  shoot
  [ "$(box $SkyBlue)" = "$cx $cy $cw $ch" ] || fail "the window moved or changed size: $(box $SkyBlue)"
}
# configures: how many configure events the main window had, to wait for the next one.
configures() { grep -c "xdg_toplevel@$main\.configure(" "$trace"; }
ask key 0xffeb 0xff52 # Super+Up
# The shell handles the keys in order: once Tintrex has the Shift key that comes
# next (evdev code 42), the maximise key is done with.
shifts() { grep -c 'wl_keyboard@[0-9]*\.key([0-9]*, [0-9]*, 42, 1)' "$trace"; }
before=$(shifts)
ask key 0xffe1
await "Tintrex got no key after Super+Up" grew shifts
same_place
ask move $((wx + ww / 2)) $((wy + 8))
ask doubleclick
await "a double click on the title did not reach Tintrex" grep -q 'wl_pointer@[0-9]*\.button(' "$trace"
same_place
# Where a third button would be, left of minimise and close.
presses() { grep -c 'wl_pointer@[0-9]*\.button([0-9]*, [0-9]*, 272, 1)' "$trace"; }
before=$(presses)
ask move $((wx + ww - 6 - 12 - 2 * 30)) $((wy + 18))
ask click
await "a click left of minimise did not reach Tintrex" grew presses
same_place
! grep -q 'set_maximized' "$trace" || fail "Tintrex asked to be maximised"
echo "check-gnome: Super+Up, a double click on the title and a click left of its buttons left the window as it was"

# A press on a title button taken back, released off it, does nothing: close, then
# minimise. Each release is followed by a key that steps the preview's red, whose colour
# shows only once Tintrex has handled every event before it, the release too.
releases() { grep -c 'wl_pointer@[0-9]*\.button([0-9]*, [0-9]*, 272, 0)' "$trace"; }
# The last pointer events Tintrex had, for a failure's message.
pointer_events() { grep -o 'wl_pointer@[0-9]*\.[a-z_]*([^)]*)' "$trace" | tail -n 6 | tr '\n' ' '; }
# stepped: the preview shows $red, its red channel; undone: the window was closed or minimised.
stepped() { shoot && [ "$(pixels $((cx + 20)) $((cy + 20)) 1 1)" = "$(printf '%02x0000' "$red")" ]; }
undone() { grep -q "xdg_toplevel@$main\.\(destroy\|set_minimized\)" "$trace"; }
red=0
for button in close minimise; do
  offset=$((6 + 12))
  [ $button = minimise ] && offset=$((6 + 12 + 30))
  ask move $((wx + ww - offset)) $((wy + 18))
  before=$(presses)
  ask press
  within "$Wait" grew presses || fail "a press on the $button button did not reach Tintrex: $(pointer_events)"
  ask moveby -60 0
  before=$(releases)
  ask release
  within "$Wait" grew releases || fail "the release off the $button button did not reach Tintrex: $(pointer_events)"
  ask key 0xff53 # Right
  red=$((red + 1))
  within "$Wait" stepped
  ! undone || fail "a press on the $button button released off it closed or minimised the window"
  await "Right after the release off the $button button did not step the preview's red to $red" stepped
  same_place
done
echo "check-gnome: presses on close and minimise released off them did nothing"

# A drag of the title moves the window by as much as the pointer: by the shell's own
# move, which the press on the bar starts.
readonly DragX=150 DragY=90
ask move $((wx + ww / 2)) $((wy + 18))
before=$(presses)
ask press
within "$Wait" grew presses || fail "a press on the title did not reach Tintrex: $(pointer_events)"
for _ in 1 2 3; do
  ask moveby $((DragX / 3)) $((DragY / 3))
done
ask release
dragged() { shoot && [ "$(box $SkyBlue)" = "$((cx + DragX)) $((cy + DragY)) $cw $ch" ]; }
await "a drag of the title by $DragX,$DragY did not move the window from $cx,$cy: $(box $SkyBlue)" dragged
cx=$((cx + DragX)) cy=$((cy + DragY)) wx=$((wx + DragX)) wy=$((wy + DragY))
echo "check-gnome: a drag of the title moved the window by $DragX,$DragY"

# The code prompt, from the HTML -> Color button.
ask move $((cx + 8 + 48)) $((cy + 128 + 8))
ask click
await "HTML -> Color showed no prompt" focused "HTML to Color"
pw=$width ph=$height
prompt=$(toplevels | tail -n1)
limits_are_size "$prompt" "$pw" "$ph"
echo "check-gnome: the prompt's limits and geometry are its size, ${pw}x$ph"
! grep -q 'set_maximized' "$trace" || fail "Tintrex asked to maximise the prompt"

# centred TITLE WIDTH HEIGHT NAME: the focused dialog of that size, found by its
# bar's bottom line, within the window's border, is centred across the window and lies
# within it, as GNOME keeps a modal dialog on its window; its title is whole. Kept as NAME.png.
readonly BarLine=bfb8b1
# The dialog is in place once the bar is as wide as the dialog: GNOME shows it growing.
bar_of() {
  local line
  shoot "$2" && read -r dx line dw _ < <(box $BarLine) && dx=$((dx - 1)) dy=$((line - 36)) dw=$((dw + 2)) \
    && [ "$dw" -eq "$1" ]
}
centred() {
  local dx dy dw
  await "no active title bar as wide as $1 ($2): $(box $BarLine)" bar_of "$2" "$4"
  local off=$(((2 * dx + dw) - (2 * wx + ww)))
  [ "${off#-}" -le 2 ] || fail "$1 at x $dx..$((dx + dw)) is not centred on the window at $wx..$((wx + ww))"
  [ "$dy" -ge "$wy" ] && [ $((dy + $3)) -le $((wy + wh)) ] \
    || fail "$1 at y $dy..$((dy + $3)) is not on the window at $wy..$((wy + wh))"
  title_is_whole "$dx" "$dy" "$dw" 1
}
centred "HTML to Color" "$pw" "$ph" prompt
echo "check-gnome: the prompt is centred on the window, its title whole"

# A wrong code brings the message, on the window too.
ask key 0x31 0xff0d # 1, Return
await "a one-digit code showed no message" focused "Tintrex"
mw=$width mh=$height
centred "the message" "$mw" "$mh" message
echo "check-gnome: the message is centred on the window, its title whole"
ask key 0xff0d
await "Return did not close the message" gone "Tintrex"
await "the window is not active again" focused "Tintrex v2.0"

# The colour dialog, wider than the window: GNOME keeps it on the screen.
ask move $((cx + 8 + 48)) $((cy + 144 + 8))
ask click
await "Color -> HTML showed no dialog" focused "Select Color"
await "the colour dialog has no active title bar as wide as it" bar_of "$width" colour-dialog
title_is_whole "$dx" "$dy" "$dw" 1
echo "check-gnome: the colour dialog's title is whole"
dialogPlace="$dx $dy $dw"

# Pick Screen Color, through GNOME's portal and the shell's own picker: the
# dialog's buttons stand in one row above its bottom margin, the picker's first.
dh=$height
buttonY=$((dy + dh - 22))
# Within the border: the row's first pixel is the dialog's background.
buttons() {
  pixels $((dx + 1)) "$buttonY" $((dw - 2)) 1 | awk 'NR == 1 { background = $1 }
    $1 != background { if (!start) start = NR; end = NR; next }
    start && NR - end > 2 { if (end - start > 40) print start, end; start = 0 }'
}
three_buttons() { shoot && [ "$(buttons | wc -l)" -eq 3 ]; }
await "the colour dialog's buttons are not Pick Screen Color, Cancel and OK: $(buttons | tr '\n' ' ')" three_buttons
read -r pickFrom pickTo < <(buttons | head -n1)
read -r okFrom okTo < <(buttons | tail -n1)
# dialog_has COLOUR: more than a thousand of the dialog's pixels have it (its swatch).
dialog_has() {
  shoot && [ "$(pixels "$dx" "$dy" "$dw" "$dh" | grep -c "^$1$")" -gt 1000 ]
}
! dialog_has $Desktop || fail "the colour dialog shows the desktop's colour before any pick"
# The shell's picker takes the colour under the pointer as the pointer moves, and
# keeps the last one when clicked: one attempt clicks the button, moves to the
# desktop, away from the dialog, lets the shell draw two frames, and clicks.
attempts=0
picked() {
  dialog_has $Desktop && return
  ((++attempts))
  ask move $((dx + (pickFrom + pickTo) / 2)) "$buttonY"
  ask click
  ask move 1000 700
  shoot && shoot
  ask click
  dialog_has $Desktop
}
await "Pick Screen Color did not bring the desktop's colour #$Desktop into the dialog" picked
cp "$shot" "$shots/picked.png"
echo "check-gnome: Pick Screen Color picked the desktop's #$Desktop through GNOME's portal ($attempts attempts)"
ask move $((dx + (okFrom + okTo) / 2)) "$buttonY"
ask click
await "OK did not close the colour dialog" gone "Select Color"
previewed() { shoot && [ "$(pixels $((cx + 20)) $((cy + 20)) 1 1)" = $Desktop ]; }
await "after OK the preview does not show #$Desktop" previewed
echo "check-gnome: after OK the window shows #$Desktop"

# After the dialogs the title bar's buttons still light up under the pointer: the
# close button's round backdrop, left of its cross, darkens.
closeX=$((wx + ww - 6 - 24 + 5)) closeY=$((wy + 18))
ask move $((cx + 200)) $((cy + 48))
shoot
unlit=$(reds "$closeX" "$closeY" 1 1)
lit() { shoot && [ "$(reds "$closeX" "$closeY" 1 1)" -le $((unlit - 8)) ]; }
ask move "$closeX" "$closeY"
await "after three dialogs the close button does not light up under the pointer (red $unlit)" lit
cp "$shot" "$shots/hover.png"
echo "check-gnome: after three dialogs the close button lights up under the pointer"

# Opened again, the same dialog is placed on the window as the first time; GNOME keeps it
# there only while it is marked modal.
ask move $((cx + 8 + 48)) $((cy + 144 + 8))
ask click
await "Color -> HTML showed no dialog the second time" focused "Select Color"
await "the colour dialog opened again has no active title bar as wide as it" bar_of "$width" colour-dialog-again
[ "$dx $dy $dw" = "$dialogPlace" ] || fail "the colour dialog opened again is at $dx $dy $dw, the first time at $dialogPlace"
ask key 0xff1b
await "Escape did not close the colour dialog opened again" gone "Select Color"
echo "check-gnome: the colour dialog opened again is where it was the first time"

# GNOME's text scaling at 1.25 lays the window out again, 1.25 times as large, its title
# bar too, and still with the whole title.
text_scaling 1.25
sw=$(((381 * 5 + 2) / 4)) sh=$(((192 * 5 + 2) / 4 + (37 * 5 + 2) / 4))
scaled() { window "Tintrex v2.0" && [ "$width" -eq "$sw" ] && [ "$height" -eq "$sh" ]; }
await "at a text scaling of 1.25 the window is not ${sw}x$sh: ${width}x$height" scaled
limits_are_size "$main" "$sw" "$sh"
rescaled() { shoot && read -r cx cy cw ch < <(box $SkyBlue) && [ $((cw + 2)) -eq "$sw" ]; }
await "no sky blue window ${sw} wide on the screen: $(box $SkyBlue)" rescaled
cp "$shot" "$shots/text-scaling.png"
title_is_whole $((cx - 1)) $((cy + ch + 1 - sh)) "$sw" 2
echo "check-gnome: at a text scaling of 1.25 the window is laid out again at ${sw}x$sh, its title whole"

# The prompt's text and title bar grow with it too, as GTK's dialogs' do (the margins
# between them stay): at least 1.15 times as large each way. Open, it follows a change.
ask move $((cx + (56 * 5 + 2) / 4)) $((cy + (136 * 5 + 2) / 4))
ask click
await "HTML -> Color at a text scaling of 1.25 showed no prompt" focused "HTML to Color"
[ $((width * 100)) -ge $((pw * 115)) ] && [ $((height * 100)) -ge $((ph * 115)) ] \
  || fail "at a text scaling of 1.25 the prompt is ${width}x$height, at 1 it was ${pw}x$ph"
shoot prompt-scaled
spw=$width sph=$height
text_scaling 1.5
prompt_grown() { window "HTML to Color" && [ "$width" -gt "$spw" ] && [ "$height" -gt "$sph" ]; }
await "the open prompt did not grow from ${spw}x$sph at a text scaling of 1.5: ${width}x$height" prompt_grown
text_scaling 1.25
prompt_back() { window "HTML to Color" && [ "$width" -eq "$spw" ] && [ "$height" -eq "$sph" ]; }
await "the open prompt is not ${spw}x$sph again at a text scaling of 1.25: ${width}x$height" prompt_back
ask key 0xff1b
await "Escape did not close the prompt at a text scaling of 1.25" gone "HTML to Color"
await "the window is not ${sw}x$sh again at a text scaling of 1.25: ${width}x$height" scaled
echo "check-gnome: at a text scaling of 1.25 the prompt is ${spw}x$sph (${pw}x$ph at 1), and it follows a change while open"

# Started at 1.25, Tintrex is laid out at that size from its first frame.
start tintrex-scaled env QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 "$work/tintrex"
first_limits() { grep -o 'xdg_toplevel@[0-9]*\.set_min_size([0-9]*, [0-9]*)' "$work/tintrex-scaled.log" | head -n1 | grep -o '([^)]*)'; }
limited() { [ -n "$(first_limits)" ]; }
await "Tintrex started at a text scaling of 1.25 declared no size" limited
[ "$(first_limits)" = "($sw, $sh)" ] || fail "Tintrex started at a text scaling of 1.25 is first $(first_limits), not ($sw, $sh)"
echo "check-gnome: started at a text scaling of 1.25, the window is ${sw}x$sh from the first"

# Another of GNOME's interface settings leaves the text scaling as it was: the cursor's size
# changes, then the text scaling to 1.5, told after it by the same portal, so that once the
# window has grown it has had both; it never declared its size at a text scaling of 1 between.
declared() { grep -o "xdg_toplevel@$main\.set_min_size([0-9]*, [0-9]*)" "$trace" | grep -o '([^)]*)'; }
before=$(declared | wc -l)
interface text-scaling-factor=1.25 cursor-size=32
interface text-scaling-factor=1.5 cursor-size=32
grown() { window "Tintrex v2.0" && [ "$width" -gt "$sw" ]; }
await "at a text scaling of 1.5 the window did not grow from ${sw}x$sh" grown
since=$(declared | tail -n +$((before + 1)) | tr '\n' ' ')
[[ ! $since =~ \(381, ]] || fail "the cursor's size and then the text scaling changed; the window declared $since, at 1 between"
echo "check-gnome: a change of the cursor's size left the text scaling as it was"

# No dialog, and no return from one, had GNOME tell that Tintrex is ready: Tintrex
# never asked to be activated, which GNOME answers with that notice once the window
# has lost the keyboard meanwhile, as it has to a dialog a click opens.
grep -q 'check-gnome notice: ' "$work/shell.log" || fail "the shell's notices are not logged"
! grep 'check-gnome notice: .*Tintrex' "$work/shell.log" || fail "GNOME showed a notice for Tintrex"
readonly Activation='xdg_activation_v1@[0-9]*\.activate('
! grep -q "$Activation" "$trace" "$work/tintrex-scaled.log" \
  || fail "Tintrex asked to be activated: $(grep -h -m1 "$Activation" "$trace" "$work/tintrex-scaled.log")"
echo "check-gnome: Tintrex asked for no activation, and GNOME showed no notice for it"
echo "check-gnome: all checks passed"
