#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velmora
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build, the program and the tests need, when missing.
# Sourced by ./run and ./test; apt-get as root, sudo otherwise.
set -euo pipefail

ZW_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
  qt6-translations-l10n qt6-l10n-tools qt6-qpa-plugins
  nlohmann-json3-dev zlib1g-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2
  clang clang-format clang-tidy libclang-rt-14-dev
  xvfb xauth imagemagick poppler-utils libjpeg-turbo-progs
  cups cups-client cups-bsd cups-ipp-utils printer-driver-cups-pdf libcups2-dev
  desktop-file-utils appstream dpkg-dev fakeroot file libxml2-utils lintian help2man
  openbox wmctrl x11-utils xdg-utils libfile-mimeinfo-perl shared-mime-info bash-completion
  locales
  g++-mingw-w64-x86-64 wine64
)

zw_missing_packages() {
  local missing=()
  for p in "${ZW_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

zw_install_deps() {
  local missing
  missing=$(zw_missing_packages)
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
  zw_install_deps
fi
