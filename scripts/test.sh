#!/usr/bin/env bash
# Installs what is missing, builds all four builds and runs every test:
# unit tests (plain and under sanitizers), fuzz smoke runs, the Windows
# binaries check and the end-to-end runs under Wine. Ends with CTest's summary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" sanitize win32 win64 native
cd "${VELLUMRY_BUILD_DIR:-$root/build}/native"
ctest --output-on-failure -j "${JOBS:-$(nproc)}" "$@"
