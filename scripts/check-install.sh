#!/usr/bin/env bash
# Installs the build into a throw-away DESTDIR under a PREFIX of its own, and
# builds the .deb; checks what each holds, validates the desktop entry and the
# metainfo, and starts each installed program once under Xvfb.
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

check_tree() { # root prefix
  local root=$1 prefix=$2 app=example.korvane.Tintrex
  for f in bin/tintrex share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
           share/icons/hicolor/16x16/apps/$app.png share/icons/hicolor/32x32/apps/$app.png \
           share/icons/hicolor/48x48/apps/$app.png share/icons/hicolor/scalable/apps/$app.svg; do
    [ -e "$root$prefix/$f" ] || { echo "check-install: $prefix/$f missing" >&2; exit 1; }
  done
  desktop-file-validate "$root$prefix/share/applications/$app.desktop"
  appstreamcli validate --no-net "$root$prefix/share/metainfo/$app.metainfo.xml" >/dev/null
  "$here/with-xvfb.sh" "$here/shows-window.sh" "$root$prefix/bin/tintrex"
}

DESTDIR="$stage/destdir" cmake --install "$build" --prefix /opt/tintrex >/dev/null
check_tree "$stage/destdir" /opt/tintrex

(cd "$stage" && cpack --config "$build/CPackConfig.cmake" -B "$stage/package" >/dev/null)
deb=$(ls "$stage"/package/tintrex_*.deb)
info=$(dpkg-deb -f "$deb" Package Version Depends)
echo "$info"
grep -q '^Package: tintrex$' <<<"$info"
grep -q '^Version: 2.0$' <<<"$info"
grep -q 'libqt6widgets6 (>=' <<<"$info" || { echo "check-install: no computed Qt dependency" >&2; exit 1; }
dpkg-deb -x "$deb" "$stage/extracted"
check_tree "$stage/extracted" /usr
echo "check-install: ok"
