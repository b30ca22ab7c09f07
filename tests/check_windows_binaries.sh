#!/usr/bin/env bash
# The programs that ship must be 32-bit x86 GUI programs (s10.exe a console
# one) that need no MinGW runtime DLL beside them.
set -euo pipefail
dir=$1
status=0
for exe in quillmere/Quillmere rosterkin/Rosterkin bellwort/Bellwort limnery/Limnery tessaline/Tessaline \
           tidewatch/Tidewatch s10/s10; do
  path="$dir/$exe.exe"
  if [ ! -f "$path" ]; then
    echo "missing: $path"; status=1; continue
  fi
  kind=$(file -b "$path")
  want="PE32 executable (GUI) Intel 80386"
  [ "$exe" = s10/s10 ] && want="PE32 executable (console) Intel 80386"
  case "$kind" in
    "$want"*) ;;
    *) echo "$exe.exe is '$kind', expected '$want'"; status=1 ;;
  esac
  dlls=$(i686-w64-mingw32-objdump -p "$path" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')
  if echo "$dlls" | grep -E -q 'libgcc|libstdc|libwinpthread|mingw'; then
    echo "$exe.exe imports a MinGW runtime DLL:"; echo "$dlls"; status=1
  fi
  echo "$exe.exe: $kind; imports: $(echo $dlls)"
done
exit $status
