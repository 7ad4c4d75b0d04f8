#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Zeilwerk needs, when missing: `zw_install_deps` what building,
# packaging and running need (./run), `zw_install_deps test` that and what the tests need
# (./test). Sourced by both; apt-get as root, sudo otherwise.
set -euo pipefail

# Building, the manual pages (help2man), the Debian package (CPack's DEB generator runs
# dpkg-shlibdeps, and `file` to find the binaries), and the program at run time: its picture
# formats, Qt's German dialogs, the fonts of the ready designs and the web page link.
ZW_BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
  qt6-translations-l10n qt6-l10n-tools
  nlohmann-json3-dev zlib1g-dev libcups2-dev libpng-dev
  fonts-liberation2 xdg-utils
  help2man dpkg-dev file
)

# The tests: unit tests and benchmarks, the static checks, the window under a window manager,
# the real print queue, the package and desktop checks, and the Windows core under wine.
ZW_TEST_PACKAGES=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format clang-tidy libclang-rt-14-dev
  xvfb xauth openbox wmctrl x11-utils imagemagick poppler-utils libjpeg-turbo-progs
  cups cups-client cups-ipp-utils printer-driver-cups-pdf
  desktop-file-utils appstream libxml2-utils lintian libfile-mimeinfo-perl shared-mime-info
  bash-completion locales libc-l10n
  g++-mingw-w64-x86-64 wine64
)

# The packages of the sets named ("build", "test") that are not installed.
zw_missing_packages() {
  local wanted=() missing=()
  for set in "$@"; do
    case $set in
      build) wanted+=("${ZW_BUILD_PACKAGES[@]}") ;;
      test) wanted+=("${ZW_TEST_PACKAGES[@]}") ;;
    esac
  done
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

# Whether the test set is installed (./test has run here).
zw_have_test_tools() { [ -z "$(zw_missing_packages test)" ]; }

# zw_install_deps [test]
zw_install_deps() {
  local missing
  if [ "${1:-}" = test ]; then
    missing=$(zw_missing_packages build test)
  else
    missing=$(zw_missing_packages build)
  fi
  [ -z "$missing" ] && return 0
  echo "Installing missing packages: $missing"
  local SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -qq --no-install-recommends $missing
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  zw_install_deps "$@"
fi
