#!/usr/bin/env bash
# The main job: build everything, make the demo game folder and open a program
# on it (under Wine; on Windows the .exe itself). With no display, it starts a
# virtual one, takes a screenshot and prints where it is.
#
#   bash scripts/run.sh [quillmere|rosterkin|bellwort|limnery|tessaline|tidewatch]   (default: quillmere)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="${VELLUMRY_BUILD_DIR:-$root/build}"
program=${1:-quillmere}
case "$program" in
  quillmere | rosterkin | bellwort | limnery | tessaline | tidewatch) ;;
  *) echo "usage: bash scripts/run.sh [quillmere|rosterkin|bellwort|limnery|tessaline|tidewatch]" >&2; exit 2 ;;
esac
exe="$(tr '[:lower:]' '[:upper:]' <<< "${program:0:1}")${program:1}.exe"

case "$(uname -s)" in
  MINGW* | MSYS* | CYGWIN*)
    "$root/scripts/build.sh" win32
    demo="$out/demo"
    "$out/win32/s10/s10.exe" demo "$demo"
    cygpath -w "$demo" > "$out/win32/quillmere/vellumry.ini"
    cygpath -w "$demo" > "$out/win32/rosterkin/vellumry.ini"
    cd "$out/win32/$program"
    exec "./$exe"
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
  # A lasting Wine prefix with CJK font substitutes; the program finds the demo folder in its settings file.
  prefix="$out/wine-run"
  python3 "$session" prefix "$prefix"
  folder="$out/run/$program"
  mkdir -p "$folder"
  cp "$out/win64/$program/$exe" "$folder/"
  python3 "$root/scripts/show_program.py" --settings "$program" "$demo" "$folder" >/dev/null
  if [ "$program" = tidewatch ]; then
    # Tidewatch keeps its code-page tables and FixData.dat beside itself, and needs a game to attach to: the
    # stand-in game, build 4 (without a display, TidewatchApp.showcase() starts it).
    cp "$demo/tidewatch/"* "$folder/"
    WINEPREFIX="$prefix" WINEDEBUG=-all /usr/lib/wine/wine64 "$out/win64/tools/standin-game/San10Standin.exe" --build 4 &
  fi
  echo "starting $exe (close its window to end)"
  cd "$folder"
  WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" \
    exec /usr/lib/wine/wine64 "./$exe"
fi

# No display: a virtual one, the program showing the demo, and a screenshot.
export VELLUMRY_E2E_OUT="$out/main-job"
mkdir -p "$out/screenshots"
shot="$out/screenshots/$program.png"
python3 "$session" setup
status=0
python3 "$root/scripts/show_program.py" "$program" "$demo" "$shot" || status=$?
python3 "$session" cleanup
[ "$status" -eq 0 ] && echo "screenshot: $shot"
exit "$status"
