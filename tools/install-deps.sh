#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with, if any is missing; with the argument
# `balance`, also the plotting program of the balance report.
set -euo pipefail
packages=(
  cmake g++ make pkg-config python3 clang-format-14 lld-14
  clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev nettle-dev zlib1g-dev libcurl4-openssl-dev libcpp-httplib-dev
  libsdl2-dev libsdl2-ttf-dev libegl-dev libpng-dev fonts-dejavu-core libimgui-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev
  mono-mcs mono-runtime
  xvfb xauth xdotool valgrind time
)
[ "${1:-}" = balance ] && packages+=(gnuplot-nox)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
