#!/usr/bin/env bash
# Installs the Debian 12 packages that Tarvex builds, tests and runs with (see README.md for why each).
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PACKAGES=(
  build-essential cmake pkg-config
  googletest libgtest-dev libgmock-dev
  nlohmann-json3-dev
  libwxgtk3.2-dev libglib2.0-dev
  clang libclang-rt-14-dev
  libx11-dev libgtk-3-dev
  dbus-daemon
  xvfb xauth imagemagick xdotool fonts-dejavu-core
  attr rsync time
  librsvg2-bin man-db groff-base dpkg-dev
  lintian desktop-file-utils appstream shared-mime-info
  dosfstools fusefat xfsprogs
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
