#!/usr/bin/env bash
# Runs a screen-reader client against Tintrex over the real AT-SPI bus, on the
# current X display (see with-xvfb.sh): a private session bus with the test's own
# configuration, at-spi2-core's bus launcher and registry on it, and openbox so
# that the window becomes active and reports focus.
# Usage: check-atspi.sh TINTREX CLIENT.py
set -euo pipefail
tintrex=$1
client=$2
here=$(cd "$(dirname "$0")" && pwd)
readonly check=check-atspi
# shellcheck source-path=SCRIPTDIR source=session.sh
. "$here/session.sh"

new_work
# Nothing of the user's or the desktop's settings: a fresh home, settings in memory.
fresh_home
export GSETTINGS_BACKEND=memory

# Waits up to 10 s for a command to succeed.
wait_until() {
  local what=$1
  shift
  for _ in $(seq 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "check-atspi: no $what after 10 s" >&2
  exit 1
}

dbus-daemon --nofork --config-file="$here/../tests/session-bus.conf" --address="unix:dir=$work" \
  --print-address=3 3>"$work/address" &
pids+=($!)
wait_until "session bus" test -s "$work/address"
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/address")
export DBUS_SESSION_BUS_ADDRESS

/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 &
pids+=($!)
wait_until "accessibility bus" dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
a11y_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')

# Started here rather than by the bus, and waited for, so that no installed service file is used.
/usr/libexec/at-spi2-registryd &
pids+=($!)
registry_up() {
  dbus-send --bus="$a11y_bus" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry | grep -q true
}
wait_until "accessibility registry" registry_up

# Openbox marks the root window while it is still starting up, and never activates a window
# mapped before it is running; it runs its startup command only once it is.
openbox --sm-disable --startup "touch $work/openbox-running" >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until "window manager" test -e "$work/openbox-running"

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tintrex" &
pids+=($!)

# Every wait inside the client is bounded; this bounds the whole run too.
timeout 120 /usr/bin/python3 "$client"
