#!/usr/bin/env bash
# make uninstall: removes what install.sh put in place from this build, the files CMake
# listed (its list ends without a newline) and then the folders it made, deepest first, each only when nothing else is in it;
# inside DESTDIR, when that is set, as for the install.
# Usage: uninstall.sh BUILD
set -euo pipefail
build=$1
dest=${DESTDIR:-}
manifest=$build/install_manifest.txt folders=$build/install_folders.txt
[ -f "$manifest" ] || { echo "uninstall: nothing was installed from $build" >&2; exit 1; }
while IFS= read -r file || [ -n "$file" ]; do
  if [ -e "$dest$file" ] || [ -L "$dest$file" ]; then rm -f -- "$dest$file" && echo "-- Removed: $dest$file"; fi
done <"$manifest"
if [ -f "$folders" ]; then
  while IFS= read -r folder || [ -n "$folder" ]; do rmdir -- "$dest$folder" 2>/dev/null || true; done <"$folders"
fi
rm -f -- "$manifest" "$folders"
