#!/usr/bin/env bash
# Walks through Tintrex with Orca, the screen reader a user has, on the current X display (see
# with-xvfb.sh), and checks what it speaks. The user has turned the screen reader on in the
# desktop's settings; nothing tells Tintrex to be accessible: Qt must see a screen reader run.
# Around it: a private session bus with the project's configuration, at-spi2-core's bus launcher
# and registry, openbox, and speech-dispatcher speaking through espeak-ng into ALSA's null device.
# Usage: check-orca.sh TINTREX WALK.py; with ORCA_LOG_COPY=FILE, Orca's whole debug log is
# kept there; with TINTREX_LANG=ru_RU.UTF-8 (or another), the desktop is in that language.
set -euo pipefail

# Orca will not start while another Orca of the same user runs anywhere on the machine (it looks
# for one by name), so the check runs in a process namespace of its own, where there is none.
if [ -z "${TINTREX_ORCA_NAMESPACE:-}" ]; then
  userns=()
  [ "$(id -u)" -eq 0 ] || userns=(--user --map-root-user)
  TINTREX_ORCA_NAMESPACE=1 exec unshare "${userns[@]}" --pid --fork --mount-proc --kill-child "$0" "$@"
fi

tintrex=$1
walk=$2
here=$(cd "$(dirname "$0")" && pwd)
readonly check=check-orca
# shellcheck source-path=SCRIPTDIR source=session.sh
. "$here/session.sh"

new_work
# No settings of Orca's or the desktop's but those written here.
fresh_home
desktop_language "${TINTREX_LANG:-}"
# A language other than C is compiled here, for every program of the session, as a desktop in
# that language has it installed: speech-dispatcher starts in no locale it cannot load.
if [ "$LANG" != C.UTF-8 ]; then
  mkdir -p "$work/locales"
  localedef -i "${LANG%%.*}" -f UTF-8 "$work/locales/$LANG" || fail "no locale $LANG"
  export LOCPATH=$work/locales
fi
export XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings" "$XDG_DATA_HOME"
unset QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_QPA_PLATFORM WAYLAND_DISPLAY
# The desktop's own switch for the screen reader, which the accessibility bus reports to programs.
export GSETTINGS_BACKEND=keyfile
printf '[org/gnome/desktop/a11y/applications]\nscreen-reader-enabled=true\n' \
  >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"

# shellcheck disable=SC2119 # the screen reader switch above turns accessibility on
accessible_desktop

# Speech goes to ALSA's null device; started here, on the socket Orca looks for, so that Orca
# starts no server of its own.
speechd=$work/speech-dispatcher
mkdir -p "$speechd/modules" "$work/speechd-log" "$XDG_RUNTIME_DIR/speech-dispatcher"
touch "$speechd/modules/espeak-ng.conf"
cat >"$speechd/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF
speech-dispatcher --run-single --timeout 0 --config-dir "$speechd" --log-dir "$work/speechd-log" \
  --communication-method unix_socket --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
  >"$work/speechd.out" 2>&1 &
pids+=($!)
wait_until "speech server" test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"

# Orca and Tintrex are started by the walk, which reads Orca's log as it is written.
# Every wait inside it is bounded; this bounds the whole run too.
timeout 600 /usr/bin/python3 "$walk" "$tintrex" "$work/orca" "${ORCA_LOG_COPY:-$work/orca.log}"
