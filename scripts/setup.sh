#!/usr/bin/env bash
# Installs (as root, with apt-get) whatever the build and the tests need and is missing.
set -euo pipefail

packages=(
  cmake ninja-build ccache g++ make pkg-config python3 file
  clang libclang-rt-dev                       # sanitizer build and libFuzzer
  libgtest-dev libgmock-dev googletest libbenchmark-dev zlib1g-dev liblz4-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine64 xvfb xauth imagemagick fonts-wqy-zenhei fonts-wqy-microhei
  opencc unicode-data                         # what the table generators read (the tables check)
  locales                                     # the e2e runs' Japanese locale, compiled when missing
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "these packages are missing; run as root (or install them): ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
