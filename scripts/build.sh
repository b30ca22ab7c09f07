#!/usr/bin/env bash
# Configures and builds the four builds under build/:
#   native   - Linux: formats, models, s10, unit tests, benchmarks; registers every test
#   sanitize - clang with AddressSanitizer + UBSan: unit tests and fuzz targets
#   win32    - MinGW i686: the programs that ship
#   win64    - MinGW x86_64: the same programs, for Wine on this machine
# Usage: scripts/build.sh [native|sanitize|win32|win64]...   (default: all)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="${VELLUMRY_BUILD_DIR:-$root/build}"
jobs=${JOBS:-$(nproc)}
generator=(-G Ninja)
command -v ninja >/dev/null || generator=()

configure() {  # name, cmake arguments...
  local name=$1
  shift
  cmake -S "$root" -B "$out/$name" "${generator[@]}" -Wno-dev "$@" >/dev/null
}

build_one() {
  case "$1" in
    sanitize)
      configure sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_CXX_FLAGS="-O1" -DVELLUMRY_SANITIZE=ON -DVELLUMRY_FUZZ=ON ;;
    win32) configure win32 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" ;;
    win64) configure win64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" ;;
    native)
      local extra=()
      [ -d "$out/sanitize" ] && extra+=(-DVELLUMRY_SANITIZE_DIR="$out/sanitize")
      [ -d "$out/win64" ] && extra+=(-DVELLUMRY_WIN64_DIR="$out/win64")
      [ -d "$out/win32" ] && extra+=(-DVELLUMRY_WIN32_DIR="$out/win32")
      configure native -DCMAKE_BUILD_TYPE=RelWithDebInfo "${extra[@]}" ;;
    *) echo "unknown build: $1" >&2; exit 2 ;;
  esac
  echo "== building $1"
  cmake --build "$out/$1" -j "$jobs"
}

builds=("$@")
((${#builds[@]})) || builds=(sanitize win32 win64 native)
for b in "${builds[@]}"; do build_one "$b"; done
