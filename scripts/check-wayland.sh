#!/usr/bin/env bash
# Starts a Tintrex binary on a private headless Weston and succeeds once the
# program has made its titled, fixed-size top-level window and handed it a drawn buffer,
# as the Wayland protocol log shows. Weston draws no title bars, so the window has
# its own above the 381x192 layout, and its size limits take it in.
set -uo pipefail
binary=$1
runtime=$(mktemp -d)
chmod 700 "$runtime"
log=$runtime/client.log
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null && wait "$app" 2>/dev/null
  [ -n "${weston:-}" ] && kill "$weston" 2>/dev/null && wait "$weston" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime

weston --backend=headless-backend.so --socket=tintrex-test --idle-time=0 --width=1024 --height=768 \
  >"$runtime/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do
  [ -S "$runtime/tintrex-test" ] && break
  sleep 0.1
done
[ -S "$runtime/tintrex-test" ] || { echo "check-wayland: weston did not start" >&2; cat "$runtime/weston.log" >&2; exit 1; }

WAYLAND_DISPLAY=tintrex-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$binary" >"$log" 2>&1 &
app=$!
# fixed: the window's minimum and maximum size are one size, 381 wide and taller
# than the layout by its title bar, and so is its geometry.
fixed() {
  local min max geometry
  min=$(grep -o 'set_min_size([0-9]*, [0-9]*)' "$log" | head -n1 | grep -o '([^)]*)')
  max=$(grep -o 'set_max_size([0-9]*, [0-9]*)' "$log" | head -n1 | grep -o '([^)]*)')
  geometry=$(grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$log" | head -n1 | sed 's/.*(0, 0, /(/')
  [[ $min =~ ^\(381,\ ([0-9]+)\)$ ]] && [ "${BASH_REMATCH[1]}" -gt 192 ] && [ "$max" = "$min" ] && [ "$geometry" = "$min" ]
}
for _ in $(seq 100); do
  if grep -q 'set_title("Tintrex v2.0")' "$log" && grep -q 'set_app_id("example.korvane.Tintrex")' "$log" \
     && fixed && grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$log"; then
    echo "check-wayland: $binary showed its window"
    exit 0
  fi
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
echo "check-wayland: no window from $binary" >&2
grep -v '^\[' "$log" >&2
exit 1
