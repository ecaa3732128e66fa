#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test. Does nothing when they
# are all present; uses sudo when not run as root.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang
  libbullet-dev libsdl2-dev libepoxy-dev libglm-dev libstb-dev fonts-dejavu-core
  libopenal-dev nlohmann-json3-dev liblzf-dev libssl-dev libcurl4-openssl-dev
  libcpp-httplib-dev libsqlite3-dev libcli11-dev libspdlog-dev
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
