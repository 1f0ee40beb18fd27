#!/usr/bin/env bash
# Installs what one purpose needs and is not there yet; each purpose is one list below.
#   setup.sh             building and running the program (make run)
#   setup.sh SET...      that, and each named set on top of it (make test: setup.sh test)
# Debian and Ubuntu only: elsewhere, see "Other systems" in the README.
set -euo pipefail

# Building and running the program: compiler, CMake and Ninja, Qt with its X11 and Wayland
# platforms, and the fonts the window is drawn with; the Wayland client library and
# scanner and Qt's native interface (in its private headers), with which the window
# draws its own title bar where the compositor draws none; Qt's translation tools, which
# make the program's translations, and Qt's own translations for its dialogs and buttons.
run_packages=(
  g++ make cmake ninja-build qt6-base-dev qt6-qpa-plugins qt6-wayland fonts-liberation2 fonts-dejavu-core
  libwayland-dev libwayland-bin pkgconf qt6-base-private-dev libfontconfig-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
)

# make test: X servers and a window manager to show the window on, the X tools that
# drive it, a headless Weston and sway (which draws title bars itself), the install and
# package checks, strace for the clean-disk session and the AT-SPI stack for the screen
# reader's session.
test_packages=(
  xvfb xauth x11-utils x11-xserver-utils xdotool imagemagick libx11-dev openbox
  weston sway
  desktop-file-utils appstream dpkg-dev file lintian man-db
  strace
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi gir1.2-atspi-2.0
)

# make tidy and make fuzz: clang-tidy, and clang with libFuzzer.
check_packages=(clang clang-tidy libclang-rt-dev)

# make check-portal: a headless sway with the desktop portal, and the Wayland client
# library and scanner its virtual pointer is built with.
portal_packages=(
  swaybg xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk grim slurp pipewire
  jq util-linux
  libwayland-dev libwayland-bin pkgconf
)

# make check-gnome: a headless GNOME Shell in a mount namespace of its own, the tools
# that read its screenshots, and the desktop portal with GNOME's backend, for picking.
gnome_packages=(gnome-shell util-linux dbus-daemon dbus-bin imagemagick xdg-desktop-portal xdg-desktop-portal-gnome)

# make check-kde: KDE's window manager on X11 with its Breeze decorations, and kdialog for
# one of KDE's own dialogs.
kde_packages=(kwin-x11 kwin-style-breeze kdialog xvfb x11-utils xdotool imagemagick dbus-daemon dbus-bin)

# make check-orca: the screen reader a user has, Orca, with speech-dispatcher and espeak-ng,
# whose speech goes to ALSA's null device, unshare for a process namespace of its own, and the
# locales' sources, from which a walk in another language compiles its locale.
orca_packages=(orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng util-linux locales)

# make bench: the colour tools Tintrex is measured against, Google Benchmark, the
# X server, session bus and X libraries (DAMAGE, XTEST) of the first-frame watcher,
# and valgrind, whose callgrind counts a refresh step's instructions.
bench_packages=(
  libbenchmark-dev libx11-dev libxdamage-dev libxtst-dev xvfb dbus-daemon dbus-bin valgrind
  zenity gcolor3 kcolorchooser gpick
)

# make check-oracles: Node.js with npm for the two CSS libraries (npm installs them into
# the build folder), and Chromium. A Node.js that brings its own npm needs no Debian npm.
oracles_packages=(nodejs chromium)
command -v npm >/dev/null || oracles_packages+=(npm)

packages=("${run_packages[@]}")
for set in "$@"; do
  case "$set" in
    test) packages+=("${test_packages[@]}") ;;
    check) packages+=("${check_packages[@]}") ;;
    portal) packages+=("${portal_packages[@]}") ;;
    gnome) packages+=("${gnome_packages[@]}") ;;
    kde) packages+=("${kde_packages[@]}") ;;
    orca) packages+=("${orca_packages[@]}") ;;
    bench) packages+=("${bench_packages[@]}") ;;
    oracles) packages+=("${oracles_packages[@]}") ;;
    *)
      echo "setup: no set named '$set'; the sets are: test check portal gnome kde orca bench oracles" >&2
      exit 2
      ;;
  esac
done

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
  echo "setup: this system has no apt-get; install a C++20 compiler, CMake 3.22+, Qt 6.4+ (Widgets, Test)," >&2
  echo "setup: the Liberation Sans font and Xvfb yourself, then build with plain CMake (see README)." >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || [[ " ${missing[*]} " == *" $p "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: not root and no sudo; install as root: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi

# The process holding one of the package manager's locks, as "PID (name)", if any.
# Read from /proc/locks, which anyone may, by the lock files' device and inode.
lock_holder() {
  local lock dev id pid
  for lock in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock; do
    read -r dev id < <(stat -c '%d %i' "$lock" 2>/dev/null) || continue
    id=$(printf '%02x:%02x:%s' $(((dev >> 8) & 0xfff)) $(((dev & 0xff) | ((dev >> 12) & 0xfff00))) "$id")
    pid=$(awk -v id="$id" '$2 != "->" && $6 == id { print $5; exit }' /proc/locks)
    if [ -n "$pid" ]; then
      echo "$pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo gone))"
      return
    fi
  done
}

# Another install, or the system's own update at boot, may hold the locks. apt-get waits
# for the dpkg lock by itself, but fails at once on the lists' and the archives' locks.
wait=300
deadline=$((SECONDS + wait))
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o "DPkg::Lock::Timeout=$wait")
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run_apt() {
  local holder said=
  while :; do
    holder=$(lock_holder)
    if [ -z "$holder" ]; then
      "${apt[@]}" "$@" >"$log" 2>&1 && return
      # Taken by another process between the look and apt-get's own try.
      grep -q '^E: Could not get lock' "$log" || { cat "$log" >&2; echo "setup: apt-get $1 failed" >&2; exit 1; }
      holder=$(sed -n 's/.*It is held by process \([0-9]*\) \(.*\)$/\1 \2/p' "$log" | head -n1)
    fi
    if [ $SECONDS -ge $deadline ]; then
      echo "setup: the package manager is still in use by process ${holder:-?} after $((wait / 60)) minutes" >&2
      exit 1
    fi
    [ -n "$said" ] || echo "setup: the package manager is in use by process ${holder:-?}; waiting up to $((wait / 60)) minutes for it"
    said=1
    sleep 1
  done
}
run_apt update
run_apt install -y --no-install-recommends "${missing[@]}"
