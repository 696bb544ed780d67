#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent: when all are
# present it only asks dpkg and returns.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git clang
  libgtest-dev libgmock-dev libbenchmark-dev
  libboost-dev libboost-system-dev nlohmann-json3-dev libfmt-dev libcli11-dev
  libsqlite3-dev libsodium-dev libcurl4-openssl-dev
  libpng-dev libjpeg-dev libpq-dev postgresql
  redis-server libhiredis-dev haproxy
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libasound2-dev
  libharfbuzz-dev libfribidi-dev libfreetype-dev libfontconfig-dev
  fonts-noto-core fonts-noto-ui-core
  xvfb wrk curl
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get -o DPkg::Lock::Timeout=300 update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
fi
