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
desktop_language
export GSETTINGS_BACKEND=memory

accessible_desktop --a11y=1

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$tintrex" &
pids+=($!)

# Every wait inside the client is bounded; this bounds the whole run too.
timeout 120 /usr/bin/python3 "$client"
