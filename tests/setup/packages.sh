#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# What ./run and ./test ask apt for on a machine where nothing is installed: ./run the build
# and run set alone, never a test tool; ./test that and the test set. apt-get and dpkg-query
# are stand-ins that record the request and know no installed package.
# Usage: packages.sh SOURCE_DIR
set -u
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$work/bin/apt-get" <<STUB
#!/bin/sh
echo "\$*" >>"$work/apt-get.log"
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
exec "$@"
STUB
chmod +x "$work/bin/"*

asked() {  # the packages apt was asked to install by `zw_install_deps $1`
  rm -f "$work/apt-get.log"
  PATH="$work/bin:$PATH" bash -c "source '$src/tools/deps.sh'; zw_install_deps $1" >/dev/null ||
    fail "zw_install_deps $1 failed"
  grep '^install ' "$work/apt-get.log" | tr ' ' '\n' | grep -v '^-\|^install$' | sort -u
}

run_set=$(asked "")
test_set=$(asked test)
[ -n "$run_set" ] || fail "./run asks for nothing"

# The test tools ./run never asks for, and packages no part of the project uses.
for tool in wine64 g++-mingw-w64-x86-64 lintian clang clang-format clang-tidy libclang-rt-14-dev \
  cups printer-driver-cups-pdf cups-ipp-utils googletest libgtest-dev libbenchmark-dev xvfb \
  imagemagick poppler-utils; do
  ! grep -qx "$tool" <<<"$run_set" || fail "./run asks for the test tool $tool"
  grep -qx "$tool" <<<"$test_set" || fail "./test does not ask for $tool"
done
for unused in qt6-qpa-plugins cups-bsd fakeroot; do
  ! grep -qx "$unused" <<<"$test_set" || fail "$unused is asked for but used nowhere"
done
# ./test builds what ./run builds.
missing=$(comm -23 <(echo "$run_set") <(echo "$test_set"))
[ -z "$missing" ] || fail "./test lacks $missing"
# What the build and the program need is in the run set.
for needed in qt6-base-dev qt6-svg-dev qt6-l10n-tools libcups2-dev libpng-dev help2man dpkg-dev file \
  qt6-translations-l10n fonts-liberation2; do
  grep -qx "$needed" <<<"$run_set" || fail "./run does not ask for $needed"
done
# Every package named exists in the distribution, where apt can tell.
if command -v apt-cache >/dev/null; then
  for p in $test_set; do
    apt-cache show "$p" >/dev/null 2>&1 || fail "no package $p"
  done
fi
echo "run: $(wc -w <<<"$run_set") packages, test: $(wc -w <<<"$test_set") packages"
