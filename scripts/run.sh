#!/usr/bin/env bash
# The main job: build everything, make the demo game folder and open Quillmere
# on it (under Wine; on Windows the .exe itself). With no display, it starts a
# virtual one, takes a screenshot and prints where it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build"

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

# Quillmere finds the game folder in the one-line vellumry.ini beside it.
exe="$out/win64/quillmere/Quillmere.exe"
echo "Z:${demo//\//\\}" > "$(dirname "$exe")/vellumry.ini"

export WINEPREFIX="$out/wine-run" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)

started_xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  export DISPLAY=:$((90 + RANDOM % 100))
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  started_xvfb=$!
  sleep 1
fi
if [ ! -d "$WINEPREFIX" ]; then
  "$wine" wineboot -i >/dev/null 2>&1 || true
  for face in SimSun 宋体 NSimSun "MS Shell Dlg" "MS Shell Dlg 2" Tahoma; do
    "$wine" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
      /v "$face" /t REG_SZ /d "WenQuanYi Zen Hei" /f >/dev/null 2>&1 || true
  done
fi

if [ -z "$started_xvfb" ]; then
  echo "starting Quillmere (close its window to end)"
  exec "$wine" "$exe"
fi

"$wine" "$exe" >/dev/null 2>&1 &
app=$!
sleep 6
mkdir -p "$out/screenshots"
shot="$out/screenshots/quillmere.png"
import -window root -display "$DISPLAY" "$shot"
kill "$app" 2>/dev/null || true
/usr/lib/wine/wineserver -k 2>/dev/null || true
kill "$started_xvfb" 2>/dev/null || true
echo "screenshot: $shot"
