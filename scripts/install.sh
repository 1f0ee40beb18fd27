#!/usr/bin/env bash
# make install: installs a build under PREFIX, inside DESTDIR when that is set, stripped,
# and keeps beside CMake's list of the files it put in place (install_manifest.txt) the
# folders it made, for make uninstall to remove again when they are empty. Both lists
# leave DESTDIR out, as CMake's does.
# Usage: install.sh BUILD PREFIX
set -euo pipefail
build=$1 prefix=$2
dest=${DESTDIR:-}
# A trial install into a folder of its own shows which folders the real one needs.
trial=$(mktemp -d)
trap 'rm -rf "$trial"' EXIT
DESTDIR=$trial cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$trial" && find . -mindepth 1 -type d -printf '/%P\n') | sort -r | while read -r folder; do
  [ -e "$dest$folder" ] || echo "$folder"
done >"$build/install_folders.txt"
cmake --install "$build" --prefix "$prefix" --strip
