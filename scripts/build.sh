#!/usr/bin/env bash
# Configures and builds the four builds under $VELLUMRY_BUILD_DIR (default: build/ in this folder):
#   native   - Linux: formats, models, s10, unit tests (not with VELLUMRY_NATIVE_UNIT_TESTS=OFF, as the full test
#              run does: it runs them in the sanitizer build); registers every test of every build
#   sanitize - clang with AddressSanitizer + UBSan: unit tests and fuzz targets (line tables only: a report
#              still names file and line, and the compile is lighter)
#   win32    - MinGW i686: the programs that ship and s10.exe
#   win64    - MinGW x86_64: the same programs, the e2e driver and the start-up benchmark's programs, for Wine here
# Usage: scripts/build.sh [--configure-only] [native|sanitize|win32|win64]...   (default: all)
#
# The native build's ctest builds the other three itself before running their tests (tests build.sanitize,
# build.win32, build.win64), so the native build needs their folders configured: building native configures
# any that is missing, and fails if it cannot. For quick local work without clang or MinGW, VELLUMRY_PARTIAL=1
# registers only the tests of the builds already configured, and says which are left out.
#
# Every compile goes through ccache when it is installed; its cache lives outside the checkout (CCACHE_DIR, else
# ccache's own default under ~/.cache), at most 5 GB unless CCACHE_MAXSIZE says otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${VELLUMRY_BUILD_DIR:-$root/build}" && cd "${VELLUMRY_BUILD_DIR:-$root/build}" && pwd)
jobs=${JOBS:-$(nproc)}
generator=(-G Ninja)
command -v ninja >/dev/null || generator=()

configure_only=0
builds=()
for arg in "$@"; do
  case "$arg" in
    --configure-only) configure_only=1 ;;
    native | sanitize | win32 | win64) builds+=("$arg") ;;
    *) echo "unknown build: $arg (builds: native sanitize win32 win64; option: --configure-only)" >&2; exit 2 ;;
  esac
done
((${#builds[@]})) || builds=(sanitize win32 win64 native)

launcher=()
if command -v ccache >/dev/null; then
  # Paths below base_dir are hashed relative to the build folder, and the working directory is left out of the
  # hash, so a fresh clone in another folder finds what an earlier clone compiled (as long as its build folder
  # sits in the same place relative to the checkout, e.g. both in ./build). pch_defines and time_macros let
  # ccache cache the compiles that use the test programs' precompiled header.
  base=$root
  while [ "$base" != / ] && [ "${out#"$base"/}" = "$out" ] && [ "$out" != "$base" ]; do base=$(dirname "$base"); done
  ccache_env="env;CCACHE_NOHASHDIR=1;CCACHE_SLOPPINESS=pch_defines,time_macros"
  [ "$base" = / ] || ccache_env+=";CCACHE_BASEDIR=$base"
  ccache_env+=";CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-5G};ccache"
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER="$ccache_env" -DCMAKE_CXX_COMPILER_LAUNCHER="$ccache_env")
else
  echo "note: ccache is not installed; every build compiles from scratch (scripts/setup.sh installs it)" >&2
fi

configure() {  # name, cmake arguments...
  local name=$1
  shift
  cmake -S "$root" -B "$out/$name" "${generator[@]}" -Wno-dev "${launcher[@]}" "$@" >/dev/null
}

configure_one() {
  case "$1" in
    sanitize)
      configure sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_CXX_FLAGS="-O1" -DCMAKE_CXX_FLAGS_DEBUG="-gline-tables-only" -DVELLUMRY_SANITIZE=ON \
        -DVELLUMRY_FUZZ=ON ;;
    win32)
      configure win32 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
        -DVELLUMRY_WINE_TOOLS=OFF ;;
    win64)
      configure win64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
        -DVELLUMRY_WINE_TOOLS=ON ;;
    native)
      local dirs=() require_all=ON other
      for other in sanitize win32 win64; do
        if [ -f "$out/$other/CMakeCache.txt" ]; then
          :
        elif [ "${VELLUMRY_PARTIAL:-0}" = 1 ]; then
          echo "note: $out/$other is not configured; VELLUMRY_PARTIAL=1, so its tests are not registered" >&2
          require_all=OFF
          continue
        else
          echo "== configuring $other (the native build's tests build it: build.$other)"
          configure_one "$other"
        fi
        dirs+=("-DVELLUMRY_${other^^}_DIR=$out/$other")
      done
      configure native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLUMRY_BUILD_JOBS="$jobs" \
        -DVELLUMRY_SANITIZE_DIR= -DVELLUMRY_WIN32_DIR= -DVELLUMRY_WIN64_DIR= "${dirs[@]}" \
        -DVELLUMRY_REQUIRE_ALL_BUILDS=$require_all -DVELLUMRY_NATIVE_UNIT_TESTS="${VELLUMRY_NATIVE_UNIT_TESTS:-ON}" ;;
  esac
}

for b in "${builds[@]}"; do
  configure_one "$b"
  ((configure_only)) && continue
  echo "== building $b"
  cmake --build "$out/$b" -j "$jobs"
done
