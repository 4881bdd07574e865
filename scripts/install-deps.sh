#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need. Safe to run again.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libasio-dev libopencc-dev libopencc-data
  libsimpleini-dev libqrencode-dev libjpeg62-turbo-dev libpng-dev zlib1g-dev libfmt-dev
  libfreetype-dev fonts-wqy-zenhei
  libzbar-dev
  clang-14 libclang-rt-14-dev libfuzzer-14-dev
  xvfb xauth
  lld
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
