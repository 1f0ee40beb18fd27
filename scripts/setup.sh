#!/usr/bin/env bash
# Installs whatever the build, the program and its tests need and is not there yet.
# Debian and Ubuntu only: elsewhere, see "Other systems" in the README.
set -euo pipefail

packages=(
  g++ make cmake
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth x11-utils x11-xserver-utils weston qt6-wayland
  desktop-file-utils appstream dpkg-dev file lintian man-db
  clang clang-tidy libclang-rt-dev strace xdotool imagemagick libx11-dev dbus-daemon dbus-bin
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 openbox
  libwayland-dev libwayland-bin pkgconf
)
# make check also picks a colour through the real desktop portal, on a headless sway.
if [ "${1:-}" = portal ]; then
  packages+=(sway swaybg xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk grim slurp pipewire
    jq util-linux)
fi
# make bench also needs the colour tools it is measured against, and its own tools.
if [ "${1:-}" = bench ]; then
  packages+=(libbenchmark-dev libxdamage-dev zenity gcolor3 kcolorchooser gpick)
fi

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
  echo "setup: this system has no apt-get; install a C++20 compiler, CMake 3.22+, Qt 6.4+ (Widgets, Test)," >&2
  echo "setup: the Liberation Sans font and Xvfb yourself, then build with plain CMake (see README)." >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: not root and no sudo; install as root: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
