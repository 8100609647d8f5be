#!/usr/bin/env bash
# Installs the build into an empty folder and checks what a software centre would read there:
# every file in place, and the tree (metainfo, desktop entry, icons together) valid.
# Usage: check_installed_tree.sh CMAKE BUILD_DIR STAGE_DIR APPSTREAMCLI
set -euo pipefail
cmake=$1 build=$2 stage=$3 appstreamcli=$4
rm -rf "$stage"
DESTDIR="$stage" "$cmake" --install "$build" --prefix /usr >/dev/null
missing=0
for f in bin/kidstown bin/kidstown-save share/applications/org.kidstown.game.desktop \
         share/metainfo/org.kidstown.game.metainfo.xml share/icons/hicolor/scalable/apps/org.kidstown.game.svg share/doc/KidsTown/NOTICES.md; do
  [ -e "$stage/usr/$f" ] || { echo "not installed: $f"; missing=1; }
done
[ "$missing" -eq 0 ]
"$appstreamcli" validate-tree --no-net "$stage/usr"
