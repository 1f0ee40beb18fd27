#!/usr/bin/env bash
# Starts a Tintrex binary on two private headless compositors and succeeds once, on each,
# the program has made its titled, fixed-size top-level window and handed it a drawn
# buffer, as the Wayland protocol log shows. Weston draws no title bars, so there the
# window has its own above the 381x192 layout, and its size limits take it in. sway
# offers to draw them (xdg-decoration), as KWin does: there Tintrex draws none of its own
# and asks for the compositor's, so its limits are the layout's alone.
#   check-wayland.sh TINTREX
# sway refuses to run as root, so as root its part runs as nobody, from copies of the
# program and its Wayland module in a folder that user can read.
set -uo pipefail

# shows_window LOG DECORATED: the log shows the window; DECORATED is yes when the
# compositor draws the title bar.
shows_window() {
  local log=$1 decorated=$2 min max geometry
  grep -q 'set_title("Tintrex v2.0")' "$log" && grep -q 'set_app_id("example.korvane.Tintrex")' "$log" \
    && grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$log" || return 1
  # fixed: the window's minimum and maximum size are one size, and so is its geometry:
  # 381 wide, and as tall as the layout with the compositor's bar, taller with its own.
  min=$(grep -o 'set_min_size([0-9]*, [0-9]*)' "$log" | head -n1 | grep -o '([^)]*)')
  max=$(grep -o 'set_max_size([0-9]*, [0-9]*)' "$log" | head -n1 | grep -o '([^)]*)')
  geometry=$(grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$log" | head -n1 | sed 's/.*(0, 0, /(/')
  [[ $min =~ ^\(381,\ ([0-9]+)\)$ ]] && [ "$max" = "$min" ] || return 1
  if [ "$decorated" = yes ]; then
    # Qt asks for the window's decoration and leaves its mode to the compositor, which
    # gives it mode 2, server-side.
    [ "${BASH_REMATCH[1]}" -eq 192 ] && grep -q 'get_toplevel_decoration(' "$log" \
      && grep -q 'zxdg_toplevel_decoration_v1@[0-9]*\.configure(2)' "$log"
  else
    [ "${BASH_REMATCH[1]}" -gt 192 ] && [ "$geometry" = "$min" ]
  fi
}

# run_on NAME DECORATED: Tintrex on the compositor at $WAYLAND_DISPLAY until it shows its
# window, 10 s at most; prints what went wrong otherwise.
run_on() {
  local log=$runtime/tintrex-$1.log
  QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$binary" >"$log" 2>&1 &
  app=$!
  for _ in $(seq 100); do
    if shows_window "$log" "$2"; then
      echo "check-wayland: $binary showed its window on $1"
      kill "$app" && wait "$app" 2>/dev/null
      app=
      return 0
    fi
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  echo "check-wayland: no window from $binary on $1, as it should be there" >&2
  grep -v '^\[' "$log" >&2
  grep -o '[a-z_0-9]*@[0-9]*\.\(set_min_size\|set_max_size\|get_toplevel_decoration\|configure\)([^)]*)' "$log" >&2
  return 1
}

cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  [ -n "${server:-}" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  [ -n "${made:-}" ] && rm -rf "$made"
}
trap cleanup EXIT

# await_socket NAME: the compositor made its socket, within 10 s.
await_socket() {
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && return 0
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  echo "check-wayland: $1 did not start" >&2
  cat "$runtime/$1.log" >&2
  return 1
}

if [ "${1:-}" = --sway ]; then
  # sway's part, in the folder the first part made, as the user that may run it.
  runtime=$2/run binary=$2/tintrex
  mkdir -m 700 "$runtime" || exit 1
  export HOME=$2 XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-1
  export WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman
  printf 'swaybg_command -\nxwayland disable\n' >"$2/sway.conf"
  sway -c "$2/sway.conf" >"$runtime/sway.log" 2>&1 &
  server=$!
  await_socket sway && run_on sway yes
  exit
fi

binary=$1
runtime=$(mktemp -d) && made=$runtime
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=tintrex-test
weston --backend=headless-backend.so --socket=tintrex-test --idle-time=0 --width=1024 --height=768 \
  >"$runtime/weston.log" 2>&1 &
server=$!
await_socket weston && run_on weston no || exit 1
kill "$server" && wait "$server" 2>/dev/null
server=

# The program's Wayland module, from beside it (a build) or where it is installed, goes
# beside the copy, where the program looks first.
sway=$runtime/sway
module=$(find "$(dirname "$binary")" "$(dirname "$binary")/../lib"* -name tintrex-wayland.so -print -quit 2>/dev/null)
mkdir -m 755 "$sway" && cp "$binary" "$sway/tintrex" && cp "$module" "$sway/" && cp "$0" "$sway/check-wayland.sh" \
  || exit 1
chmod 755 "$runtime"
user=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody "$sway"
  user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
fi
"${user[@]}" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 TINTREX_TEST_RUN="${TINTREX_TEST_RUN:-}" \
  bash "$sway/check-wayland.sh" --sway "$sway"
