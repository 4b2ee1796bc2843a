#!/usr/bin/env bash
# Installs, from Debian's packages only, everything the build, the tests, the
# benchmarks and the real-window checks need. Safe to run again: it asks apt
# only for what is missing and refreshes the package lists just once, when
# something has to be installed.
set -euo pipefail

packages=(
  # toolchain and build
  g++ clang cmake ninja-build make pkg-config
  libclang-rt-14-dev
  # the engine
  libicu-dev libarchive-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev hyperfine ripgrep time
  # the window layer, its offscreen rendering and real-window checks
  qt6-base-dev qt6-base-dev-tools libgl-dev libxkbcommon-dev
  fonts-dejavu-core xvfb xauth xdotool imagemagick
  # the cluster driver (Dask distributed) and its tests
  python3-distributed
  # installation checks and packaging
  desktop-file-utils appstream help2man man-db dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
