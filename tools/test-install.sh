#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the desktop integration files, makes the Debian package with CPack, checks it with
# lintian and for hardening, unpacks it into a temporary root and runs the command-line tool
# from there.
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
ddeb=$(ls -t "$build"/zeilwerk-dbgsym_*.ddeb | head -n1)
version=$(dpkg-deb -f "$deb" Version)
tmproot=$(mktemp -d)
trap 'rm -rf "$tmproot"' EXIT
fail() { echo "$deb: $*"; exit 1; }

# Errors and warnings fail; lintian's information tags are only shown.
lintian --fail-on error,warning --display-info "$deb" "$ddeb"

# Unpacked with the control files, so that the md5sums can be checked as dpkg --verify would:
# they list every file of the package, by its path in the package (an absolute path of the
# build machine would still be found here), with its sum.
unpack() { dpkg-deb -x "$1" "$2" && dpkg-deb -e "$1" "$2/DEBIAN"; }
sums_match() {
  local listed present
  listed=$(sed 's/^[0-9a-f]*  //' "$1/DEBIAN/md5sums" | sort)
  present=$(cd "$1" && find usr -type f | sort)
  [ "$listed" = "$present" ] || fail "the md5sums of $2 do not list its files"
  (cd "$1" && md5sum --quiet -c DEBIAN/md5sums) || fail "the md5sums of $2 do not match its files"
}

unpack "$deb" "$tmproot"
sums_match "$tmproot" "$deb"
for f in usr/bin/zeilwerk usr/bin/zeilwerk-cli \
         usr/share/applications/com.example.Zeilwerk.desktop \
         usr/share/metainfo/com.example.Zeilwerk.metainfo.xml \
         usr/share/mime/packages/com.example.Zeilwerk.xml \
         usr/share/icons/hicolor/scalable/apps/com.example.Zeilwerk.svg \
         usr/share/icons/hicolor/48x48/apps/com.example.Zeilwerk.png \
         usr/share/icons/hicolor/48x48/mimetypes/application-x-zeilwerk-design.png \
         usr/share/doc/zeilwerk/copyright usr/share/doc/zeilwerk/changelog.gz \
         usr/share/man/man1/zeilwerk.1.gz usr/share/man/man1/zeilwerk-cli.1.gz; do
  [ -e "$tmproot/$f" ] || fail "missing in the package: $f"
done

# What the package tells of itself: no address that leads nowhere, Qt's translations
# recommended rather than required, the menu entry named after the program.
for f in DEBIAN/control usr/share/metainfo/com.example.Zeilwerk.metainfo.xml \
         usr/share/applications/com.example.Zeilwerk.desktop usr/share/doc/zeilwerk/copyright; do
  ! grep -Eq 'https?://[^ "<]*example\.(com|org)' "$tmproot/$f" || fail "$f holds a placeholder address"
done
grep -q '^Recommends:.*qt6-translations-l10n' "$tmproot/DEBIAN/control" ||
  fail "qt6-translations-l10n is not recommended"
# libcups is loaded at run time (dlopen), so only the control file can name it.
grep -q '^Depends:.*libcups2' "$tmproot/DEBIAN/control" || fail "the package does not depend on libcups2"
! grep -q '^Depends:.*qt6-translations-l10n' "$tmproot/DEBIAN/control" ||
  fail "qt6-translations-l10n is required"
grep -qx 'Name=Zeilwerk' "$tmproot/usr/share/applications/com.example.Zeilwerk.desktop" ||
  fail "the menu entry is not named Zeilwerk"
grep -q '<release version="'"$version"'"' "$tmproot/usr/share/metainfo/com.example.Zeilwerk.metainfo.xml" ||
  fail "the metainfo has no release $version"

# The changelog's newest entry is the package's version.
gzip -dc "$tmproot/usr/share/doc/zeilwerk/changelog.gz" >"$tmproot/changelog"
logged=$(dpkg-parsechangelog -l "$tmproot/changelog" -S Version)
[ "$logged" = "$version" ] || fail "the changelog's newest version is $logged, the package's $version"

# The manual pages were made from the programs' --help: each has a synopsis from its usage line.
for p in zeilwerk zeilwerk-cli; do
  page=$(gzip -dc "$tmproot/usr/share/man/man1/$p.1.gz")
  grep -q '^\.SH SYNOPSIS' <<<"$page" || fail "$p.1 has no synopsis"
  grep -qF "$version" <<<"$page" || fail "$p.1 does not name version $version"
done

# zeilwerk-cli(1) is complete: its sections, and every option of every command as the installed
# program's own help names it.
cli_page=$(gzip -dc "$tmproot/usr/share/man/man1/zeilwerk-cli.1.gz" | sed 's/\\-/-/g; s/\\e/\\/g')
for section in COMMANDS '"EXIT STATUS"' ENVIRONMENT FILES EXAMPLES; do
  grep -qx "\.SH $section" <<<"$cli_page" || fail "zeilwerk-cli.1 has no section $section"
done
for variable in LANGUAGE XDG_CONFIG_HOME TMPDIR QT_QPA_PLATFORM; do
  grep -q "$variable" <<<"$cli_page" || fail "zeilwerk-cli.1 does not tell of $variable"
done
for command in $(QT_QPA_PLATFORM=offscreen "$tmproot/usr/bin/zeilwerk-cli" --help 2>/dev/null |
                 sed -n 's/^  \([a-z][a-z-]*\)  .*/\1/p'); do
  grep -qx "\.SS $command" <<<"$cli_page" || fail "zeilwerk-cli.1 lacks the command $command"
  for option in $(QT_QPA_PLATFORM=offscreen "$tmproot/usr/bin/zeilwerk-cli" "$command" --help \
                    2>/dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$cli_page" || fail "zeilwerk-cli.1 lacks $command $option"
  done
done

# Hardening, binary by binary (lintian reports missing bind-now and fortified functions only as
# information). readelf's output is read whole: grep -q ending a pipe early would fail it.
for b in zeilwerk zeilwerk-cli; do
  f="$tmproot/usr/bin/$b"
  dyn=$(readelf -dW "$f")
  grep -q 'FLAGS_1.*PIE' <<<"$dyn" || fail "$b is not a position-independent executable"
  grep -Eq 'BIND_NOW|FLAGS_1.* NOW' <<<"$dyn" || fail "$b is not linked with -z now"
  grep -q GNU_RELRO <<<"$(readelf -lW "$f")" || fail "$b has no RELRO segment"
  syms=$(readelf --dyn-syms -W "$f")
  grep -q '__stack_chk_fail' <<<"$syms" || fail "$b is not built with the stack protector"
  grep -Eq '__[a-z0-9_]+_chk(@|$| )' <<<"$syms" || fail "$b calls no fortified function"
  [ -z "$(readelf -SW "$f" | grep -E '\.debug_|\.symtab')" ] || fail "$b is not stripped"
done

# The debug package holds each binary's debug information under its build id.
dbg=$tmproot/dbgsym
unpack "$ddeb" "$dbg"
sums_match "$dbg" "$ddeb"
for b in zeilwerk zeilwerk-cli; do
  id=$(readelf -nW "$tmproot/usr/bin/$b" | sed -n 's/.*Build ID: *//p')
  debug="$dbg/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  [ -n "$id" ] && [ -f "$debug" ] || fail "no debug information for $b (build id '$id') in $ddeb"
  grep -q '\.debug_info' <<<"$(readelf -SW "$debug" 2>/dev/null)" || fail "$debug holds no .debug_info"
done

# The ready designs: each one in the index is there, and the letterhead renders from the
# unpacked tree with both its pictures (a picture that cannot be read is said on stderr).
presets=$tmproot/usr/share/zeilwerk/presets
[ -f "$presets/presets.index" ] || fail "missing in the package: the presets' index"
while read -r name _; do
  case "$name" in '' | '#'*) continue ;; esac
  [ -f "$presets/$name.zwk" ] || fail "missing in the package: preset $name.zwk"
done <"$presets/presets.index"
rendered=$(QT_QPA_PLATFORM=offscreen "$tmproot/usr/bin/zeilwerk-cli" render \
  "$presets/briefkopf.zwk" --dpi 30 -o "$tmproot/briefkopf.png" 2>&1) ||
  fail "the letterhead preset does not render: $rendered"
[ -z "$rendered" ] || fail "the letterhead preset renders with complaints: $rendered"

QT_QPA_PLATFORM=offscreen "$tmproot/usr/bin/zeilwerk-cli" --help | head -n 3
echo "package $(basename "$deb") passes lintian, installs into a temporary root and runs"
