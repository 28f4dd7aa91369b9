#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the GUI tests need. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  clang libclang-rt-dev
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6serialport6 libgl-dev
  libqcustomplot-dev libqcustomplot2.1-qt6
  qt6-translations-l10n qt6-l10n-tools qt6-tools-dev
  libsqlite3-dev
  postgresql libpq-dev util-linux
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth fonts-dejavu-core poppler-utils
  dpkg-dev file
  qt6-httpserver-dev qt6-websockets-dev libcrypt-dev zlib1g-dev libjs-chart.js
  chromium chromium-driver python3-selenium whois wrk
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo_cmd apt-get update -qq
$sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
