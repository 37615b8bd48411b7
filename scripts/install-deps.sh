#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# Idempotent: does nothing when all are present; runs apt-get update only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev
  libepoxy-dev libgl1-mesa-dri mesa-utils
  libbullet-dev
  libglm-dev
  nlohmann-json3-dev
  libcurl4-openssl-dev
  libsqlite3-dev sqlite3
  libstb-dev
  fonts-dejavu-core fontconfig
  libcli11-dev
  libcpp-httplib-dev
  xvfb xauth
  imagemagick
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
