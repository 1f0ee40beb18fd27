#!/usr/bin/env bash
# Runs a command on a session bus of its own, ended with it. Without one, libdbus on X11
# starts a bus through dbus-launch that outlives the program, and with the caller's, a test
# would talk to the user's desktop. The bus's configuration names no service folder, so
# nothing installed on the machine can be started on it.
set -euo pipefail
exec dbus-run-session --config-file="$(dirname "$(realpath "$0")")/../tests/session-bus.conf" -- "$@"
