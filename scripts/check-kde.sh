#!/usr/bin/env bash
# Tintrex's windows under KDE's window manager, KWin on X11, beside one of KDE's own modal
# dialogs (kdialog's, made transient for Tintrex's window): each of Tintrex's modal dialogs
# (the code prompt, its message, the colour dialog) is offered exactly the actions KWin
# offers KDE's own, which its decoration's buttons follow; the main window is offered
# minimise and close, and no maximise, being of one size.
#   check-kde.sh TINTREX [SHOTS_DIR]   (under with-xvfb.sh, on a session bus of the check's own)
# SHOTS_DIR, when given, keeps a screenshot of each dialog over the window.
set -uo pipefail

readonly Wait=20 # seconds any one step may take
readonly check=check-kde log_lines=15
# shellcheck source-path=SCRIPTDIR source=session.sh
. "$(dirname "$0")/session.sh"

tintrex=$(realpath "$1")
shots=${2:+$(realpath "$2")}
[ -z "$shots" ] || mkdir -p "$shots"
new_work
fresh_home
desktop_language C.UTF-8
export XDG_CURRENT_DESKTOP=KDE KWIN_COMPOSE=N # no compositing: Xvfb has no GL

start kwin kwin_x11
await "KWin did not start" quiet xprop -root -notype _NET_SUPPORTING_WM_CHECK

start tintrex env "$tintrex"
tintrex_pid=${pids[-1]}
main=
found_main() { main=$(xdotool search --onlyvisible --name '^Tintrex v2\.0$' | head -n1) && [ -n "$main" ]; }
await "no Tintrex window" found_main

managed() { xprop -id "$1" -notype _NET_WM_ALLOWED_ACTIONS | grep -q ' = '; }
# What KWin lets the user do with a window, as it tells the decoration and the taskbar,
# once it manages the window.
actions() {
  await "KWin did not manage window $1" managed "$1"
  xprop -id "$1" -notype _NET_WM_ALLOWED_ACTIONS | sed 's/^[^=]*= *//; s/_NET_WM_ACTION_//g'
}

shot() { [ -z "$shots" ] || import -window root "$shots/kde-${1// /-}.png"; }

# A visible modal window transient for the main one, other than those already let go.
dialog=
gone=" "
found_dialog() {
  local window
  dialog=
  for window in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    if [ "$window" = "$main" ] || [[ $gone == *" $window "* ]]; then continue; fi
    xprop -id "$window" WM_TRANSIENT_FOR 2>/dev/null | grep -q "window id # $(printf '0x%x' "$main")\$" || continue
    xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_MODAL || continue
    dialog=$window
    return 0
  done
  return 1
}
no_dialog() { ! found_dialog; }
# let_go KEY...: the keys, as a user types them, to the dialog; it is then not looked at again.
let_go() {
  xdotool windowactivate --sync "$dialog" key "$@"
  gone+="$dialog "
}

main_actions=$(actions "$main")
case ", $main_actions, " in
*", MINIMIZE, "*", CLOSE, "*) ;;
*) fail "the main window is not offered minimise and close: $main_actions" ;;
esac
case ", $main_actions, " in
*MAXIMIZE*) fail "the main window, of one size, is offered maximise: $main_actions" ;;
esac
echo "$check: main window: $main_actions"

# KDE's own modal dialog, over Tintrex's window.
start kdialog kdialog --attach="$main" --title "KDE's own" --yesno "A question"
kdialog_pid=${pids[-1]}
await "no modal dialog from kdialog" found_dialog
kde_actions=$(actions "$dialog")
echo "$check: KDE's own modal dialog: $kde_actions"
shot "own dialog"
let_go Escape
await "kdialog's dialog stayed" no_dialog
wait "$kdialog_pid"

# Each of Tintrex's modal dialogs, opened as a user would, then let go.
same_as_kde() { # what
  await "no $1" found_dialog
  local shown
  shown=$(actions "$dialog")
  [ "$shown" = "$kde_actions" ] || fail "the $1 is offered $shown, where KDE's own modal dialog is offered $kde_actions"
  echo "$check: $1: $shown"
  shot "$1"
}
click() { # x y, in the main window's layout
  xdotool windowactivate --sync "$main" mousemove --window "$main" "$1" "$2" click 1
}

click 56 136 # HTML -> Color
same_as_kde "code prompt"
let_go z z z Return
same_as_kde "invalid code message"
let_go Return
await "the message stayed" no_dialog

click 56 152 # Color -> HTML
same_as_kde "colour dialog"
let_go Escape
await "the colour dialog stayed" no_dialog

kill -0 "$tintrex_pid" 2>/dev/null || fail "Tintrex ended"
echo "$check: passed"
