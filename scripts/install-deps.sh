#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# Idempotent: does nothing when all are present; runs apt-get update only when something is missing.
#   --web  also what the browser build and its tests need (scripts/build-web.sh passes it)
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
  fonts-dejavu-core fontconfig libfontconfig-dev
  libcli11-dev
  libcpp-httplib-dev
  xvfb xauth
  imagemagick
)

if [ "${1:-}" = "--web" ]; then
  PACKAGES+=(
    emscripten        # the compiler for the browser (with its prebuilt system libraries)
    dpkg-dev tcl      # unpacking Debian's source packages; generating SQLite's single file
    chromium          # the browser test's browser (driven by npm's playwright-core, which brings none)
  )
  # node and npm: any node (emscripten's tools run on it); Debian's unless one is there already.
  command -v node >/dev/null || PACKAGES+=(nodejs)
  command -v npm >/dev/null || PACKAGES+=(npm)
fi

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
