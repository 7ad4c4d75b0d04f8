#!/usr/bin/env bash
# Checks the desktop integration files, makes the Debian package with CPack, unpacks it into
# a temporary root and runs the command-line tool from there.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build"
desktop-file-validate "$root/packaging/com.example.Zeilwerk.desktop"
appstreamcli validate --no-net "$root/packaging/com.example.Zeilwerk.metainfo.xml"
xmllint_ok=1
command -v xmllint >/dev/null || xmllint_ok=0
[ $xmllint_ok -eq 0 ] || xmllint --noout "$root/packaging/com.example.Zeilwerk.mime.xml"

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/zeilwerk_*.deb | head -n1)
tmproot=$(mktemp -d)
trap 'rm -rf "$tmproot"' EXIT
dpkg-deb -x "$deb" "$tmproot"
for f in usr/bin/zeilwerk usr/bin/zeilwerk-cli \
         usr/share/applications/com.example.Zeilwerk.desktop \
         usr/share/metainfo/com.example.Zeilwerk.metainfo.xml \
         usr/share/mime/packages/com.example.Zeilwerk.xml \
         usr/share/icons/hicolor/scalable/apps/com.example.Zeilwerk.svg \
         usr/share/icons/hicolor/48x48/apps/com.example.Zeilwerk.png \
         usr/share/icons/hicolor/48x48/mimetypes/application-x-zeilwerk-design.png; do
  [ -e "$tmproot/$f" ] || { echo "missing in the package: $f"; exit 1; }
done
QT_QPA_PLATFORM=offscreen "$tmproot/usr/bin/zeilwerk-cli" --help | head -n 3
echo "package $(basename "$deb") installs into a temporary root and runs"
