# The scaffolding the session checks share: their work folder, the processes they start, failing and waiting.
# shellcheck shell=bash disable=SC2154 # check, log_lines and Wait are set by the check that sources this

pids=()
made=
# new_work: $work, an empty folder of the check's own, removed at exit.
new_work() {
  work=$(mktemp -d) && made=$work
}
# cleanup: ends what the check started, last first, then removes the folder new_work made.
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; --i)); do
    if kill "${pids[i]}" 2>/dev/null; then wait "${pids[i]}" 2>/dev/null || true; fi
  done
  [ -z "$made" ] || rm -rf "$made"
}
trap cleanup EXIT

# fresh_home: a home and runtime folder in $work, and no accessibility bus of the desktop's.
fresh_home() {
  export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset AT_SPI_BUS_ADDRESS
}

# desktop_language [LANG]: the desktop's language, C.UTF-8 unless given, with none of the variables
# that would come before it, as the checks' expected texts are that language's.
desktop_language() {
  export LANG=${1:-C.UTF-8}
  unset LANGUAGE LC_ALL LC_MESSAGES
}

# fail MESSAGE: ends the check, printing MESSAGE after the check's name and the last log_lines lines of each log, less
# those that match the extended pattern log_noise when one is set.
fail() {
  local log
  echo "$check: $*" >&2
  for log in "$work"/*.log; do
    echo "--- $(basename "$log")" >&2
    if [ -n "${log_noise:-}" ]; then grep -Ev "$log_noise" "$log"; else cat "$log"; fi | tail -n "$log_lines" >&2
  done
  exit 1
}

# start NAME COMMAND...: runs COMMAND in the background, logging to NAME.log.
start() {
  local name=$1
  shift
  "$@" >"$work/$name.log" 2>&1 &
  pids+=($!)
}

# within SECONDS COMMAND...: whether COMMAND, polled, succeeds within SECONDS.
within() {
  local until=$((EPOCHSECONDS + $1))
  shift
  until "$@"; do
    [ "$EPOCHSECONDS" -lt "$until" ] || return 1
    sleep 0.1
  done
}

# await WHAT COMMAND...: polls COMMAND until it succeeds, for Wait seconds at most.
await() {
  local what=$1
  shift
  within "$Wait" "$@" || fail "$what"
}

quiet() { "$@" >/dev/null 2>&1; }
# wait_until WHAT COMMAND...: polls COMMAND, quietly, for 10 s at most; no logs to show.
wait_until() {
  local what=$1
  shift
  within 10 quiet "$@" || { echo "$check: no $what after 10 s" >&2; exit 1; }
}

# accessible_desktop [LAUNCHER_OPTION...]: a private session bus with the project's configuration,
# at-spi2-core's bus launcher and registry on it, and openbox, so that windows become active.
accessible_desktop() {
  local a11y_bus
  dbus-daemon --nofork --config-file="$(dirname "${BASH_SOURCE[0]}")/../tests/session-bus.conf" \
    --address="unix:dir=$work" --print-address=3 3>"$work/address" &
  pids+=($!)
  wait_until "session bus" test -s "$work/address"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/address")
  export DBUS_SESSION_BUS_ADDRESS

  /usr/libexec/at-spi-bus-launcher --launch-immediately "$@" &
  pids+=($!)
  wait_until "accessibility bus" dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
  a11y_bus=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d ' ')

  # Started here rather than by the bus, and waited for, so that no installed service file is used.
  /usr/libexec/at-spi2-registryd &
  pids+=($!)
  wait_until "accessibility registry" owned org.a11y.atspi.Registry "$a11y_bus"

  # Openbox marks the root window while it is still starting up, and never activates a window
  # mapped before it is running; it runs its startup command only once it is.
  openbox --config-file /etc/xdg/openbox/rc.xml --sm-disable --startup "touch $work/openbox-running" \
    >"$work/openbox.log" 2>&1 &
  pids+=($!)
  wait_until "window manager" test -e "$work/openbox-running"
}
# owned NAME [BUS]: whether NAME has an owner on the session bus, or on the bus at that address.
owned() {
  local bus=--session
  [ -z "${2:-}" ] || bus=--bus=$2
  dbus-send "$bus" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# Describes a backend to the desktop portal, which is then started with
# XDG_DESKTOP_PORTAL_DIR=$work/portals and uses only the backends described there.
#   portal_backend FILE DBUS_NAME INTERFACES DESKTOP
portal_backend() {
  mkdir -p "$work/portals"
  printf '[portal]\nDBusName=%s\nInterfaces=%s\nUseIn=%s\n' "$2" "$3" "$4" >"$work/portals/$1.portal"
}
