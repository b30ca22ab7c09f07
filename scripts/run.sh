#!/usr/bin/env bash
# The main job: build everything, make the demo game folder and open Quillmere
# on it (under Wine; on Windows the .exe itself). With no display, it starts a
# virtual one, takes a screenshot and prints where it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="${VELLUMRY_BUILD_DIR:-$root/build}"

case "$(uname -s)" in
  MINGW* | MSYS* | CYGWIN*)
    "$root/scripts/build.sh" win32
    demo="$out/demo"
    "$out/win32/s10/s10.exe" demo "$demo"
    cygpath -w "$demo" > "$out/win32/quillmere/vellumry.ini"
    exec "$out/win32/quillmere/Quillmere.exe"
    ;;
esac

"$root/scripts/setup.sh"
"$root/scripts/build.sh" win32 win64 native
demo="$out/demo"
rm -rf "$demo"
"$out/native/s10/s10" demo "$demo"

export VELLUMRY_WIN64_DIR="$out/win64" VELLUMRY_S10="$out/native/s10/s10" PYTHONPATH="$root/tests/e2e"
session="$root/tests/e2e/session.py"

if [ -n "${DISPLAY:-}" ]; then
  # A lasting Wine prefix with CJK font substitutes; Quillmere finds the demo folder in vellumry.ini beside it.
  prefix="$out/wine-run"
  python3 "$session" prefix "$prefix"
  echo "Z:${demo//\//\\}" > "$out/win64/quillmere/vellumry.ini"
  echo "starting Quillmere (close its window to end)"
  WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" \
    exec /usr/lib/wine/wine64 "$out/win64/quillmere/Quillmere.exe"
fi

# No display: a virtual one, the demo save opened on the officer page, and a screenshot.
export VELLUMRY_E2E_OUT="$out/main-job"
mkdir -p "$out/screenshots"
shot="$out/screenshots/quillmere.png"
python3 "$session" setup
status=0
python3 "$root/scripts/show_quillmere.py" "$demo" "$shot" || status=$?
python3 "$session" cleanup
[ "$status" -eq 0 ] && echo "screenshot: $shot"
exit "$status"
