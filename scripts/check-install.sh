#!/usr/bin/env bash
# Installs the build into a throw-away DESTDIR under a PREFIX of its own and removes
# it again, as make install and make uninstall do, and builds the .deb; checks what each holds, validates the desktop entry, the
# metainfo and the manual page, starts each installed program once under Xvfb
# and once on Weston, and has lintian check the .deb.
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build/CMakeCache.txt")

check_tree() { # root prefix
  local root=$1 prefix=$2 app=example.korvane.Tintrex
  for f in bin/tintrex "$libdir/tintrex/modules/tintrex-wayland.so" share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
           share/icons/hicolor/scalable/apps/$app.svg; do
    [ -e "$root$prefix/$f" ] || { echo "check-install: $prefix/$f missing" >&2; exit 1; }
  done
  for size in 16 32 48 64 128 256; do # each icon as large as its folder says
    file -b "$root$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png" | grep -q "^PNG image data, $size x $size," \
      || { echo "check-install: no ${size}x${size} icon" >&2; exit 1; }
  done
  desktop-file-validate "$root$prefix/share/applications/$app.desktop"
  local report # what appstreamcli found, shown only when it fails
  report=$(appstreamcli validate --no-net "$root$prefix/share/metainfo/$app.metainfo.xml" 2>&1) ||
    { echo "check-install: the metainfo does not validate:" >&2; echo "$report" >&2; exit 1; }
  check_debian_ways "$root$prefix"
  "$here/with-xvfb.sh" "$here/shows-window.sh" "$root$prefix/bin/tintrex"
  # Its own title bar there shows that it found its Wayland module where it was installed.
  "$here/check-wayland.sh" "$root$prefix/bin/tintrex"
}

# What Debian asks of a package beyond its files: a manual page that renders
# cleanly, a changelog for this version, a binary linked with full RELRO and
# without the compilers' notes.
check_debian_ways() { # installed prefix
  local page=$1/share/man/man1/tintrex.1.gz changes=$1/share/doc/tintrex/changelog.gz binary=$1/bin/tintrex
  local warnings dynamic segments sections
  warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "check-install: tintrex.1: $warnings" >&2; exit 1; }
  [ "$(zcat "$changes" | dpkg-parsechangelog -l - -S Version)" = "$version" ] ||
    { echo "check-install: changelog.gz has no entry for $version on top" >&2; exit 1; }
  dynamic=$(readelf -d "$binary") segments=$(readelf -lW "$binary") sections=$(readelf -SW "$binary")
  [[ $dynamic == *BIND_NOW* && $segments == *GNU_RELRO* ]] || { echo "check-install: tintrex lacks full RELRO" >&2; exit 1; }
  [[ $sections != *.comment* ]] || { echo "check-install: tintrex keeps its .comment section" >&2; exit 1; }
  [[ $(file -b "$binary") == *", stripped"* ]] || { echo "check-install: tintrex is not stripped" >&2; exit 1; }
}

# As make install and make uninstall do it, beside a file of another program's in a
# folder both use: the uninstall must leave exactly that file.
other=$stage/destdir/opt/tintrex/share/applications/other.desktop
mkdir -p "$(dirname "$other")" && touch "$other"
DESTDIR="$stage/destdir" "$here/install.sh" "$build" /opt/tintrex >/dev/null
check_tree "$stage/destdir" /opt/tintrex
DESTDIR="$stage/destdir" "$here/uninstall.sh" "$build" >/dev/null
left=$(cd "$stage/destdir" && find . -type f -o -type l -o -type d -empty)
[ "$left" = ./opt/tintrex/share/applications/other.desktop ] ||
  { echo "check-install: make uninstall left or removed: $left" >&2; exit 1; }

(cd "$stage" && cpack --config "$build/CPackConfig.cmake" -B "$stage/package" >/dev/null)
deb=$(ls "$stage"/package/tintrex_*.deb)
info=$(dpkg-deb -f "$deb" Package Version Depends)
echo "$info"
grep -q '^Package: tintrex$' <<<"$info"
grep -q "^Version: $version\$" <<<"$info"
grep -q 'libqt6widgets6 (>=' <<<"$info" || { echo "check-install: no computed Qt dependency" >&2; exit 1; }
dpkg-deb -x "$deb" "$stage/extracted"
check_tree "$stage/extracted" /usr
# Debian's package checker; any error or warning fails, the rest is shown.
lintian --fail-on error,warning -I --pedantic "$deb"
echo "check-install: ok"
