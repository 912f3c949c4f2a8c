#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the tools need.
# Run as root (or with sudo available); packages already present are skipped.
set -euo pipefail

packages=(
  build-essential clang libclang-rt-14-dev llvm cmake ninja-build pkgconf clang-format-14 git
  libgtest-dev libgmock-dev libbenchmark-dev
  libopenthreads-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation2
  libasio-dev libcpp-httplib-dev
  xvfb xdotool xauth imagemagick python3 desktop-file-utils appstream
  libboost-dev libssl-dev redis-server libhiredis-dev nlohmann-json3-dev
  dpkg-dev lintian xdg-utils systemd librsvg2-bin
  at-spi2-core python3-pyatspi dbus-x11 openbox orca
  qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
