#!/usr/bin/env bash
# Installs what is missing, builds every build and runs every test: unit tests (under the sanitizers),
# fuzz smoke runs, the Windows binaries check, a build of the benchmarks and the end-to-end runs under Wine.
# Ends with CTest's summary. Arguments go to ctest (e.g. -L e2e).
#
# Only what the e2e runs need (win64, native) is built before ctest starts; the sanitizer and win32 builds are
# tests themselves (build.sanitize, build.win32) that ctest runs beside the e2e runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="${VELLUMRY_BUILD_DIR:-$root/build}"
unset VELLUMRY_PARTIAL
# The unit tests run once, under the sanitizers; the plain native build only gives s10 and the test registry.
export VELLUMRY_NATIVE_UNIT_TESTS=OFF
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --configure-only sanitize win32
"$root/scripts/build.sh" win64 native
cd "$out/native"

# A build folder that went missing would otherwise just mean fewer tests and a green run.
missing=()
registered() {  # what, ctest selection...
  local what=$1 list
  shift
  list=$(ctest -N "$@")
  grep -q '^Total Tests: [1-9]' <<<"$list" || missing+=("$what")
}
for name in build.sanitize build.win32 build.win64 win32.binaries generated-tables bench.builds; do
  registered "$name" -R "^${name//./\\.}\$"
done
for folder in "$root"/tests/*/; do  # every folder of unit tests (tests/CMakeLists.txt: unit_<folder>)
  folder=$(basename "$folder")
  [[ $folder != fuzz && $folder != e2e ]] && compgen -G "$root/tests/$folder/*.cpp" >/dev/null || continue
  registered "unit_$folder under the sanitizers" -R "^sanitize\.unit_$folder\$"
done
registered "fuzz smoke runs" -L fuzz-smoke
registered "e2e runs" -L e2e
if ((${#missing[@]})); then
  printf 'error: no test registered for %s\n' "${missing[@]}" >&2
  exit 1
fi

ctest --output-on-failure -j "${JOBS:-$(nproc)}" --timeout 300 "$@"
