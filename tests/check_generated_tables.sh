#!/usr/bin/env bash
# The tables under data/ and the programs' icons are generated and committed;
# the generators must still produce them byte for byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir "$out/data" "$out/icons"
python3 "$root/tools/gen_codepages.py" "$out/data/codepages.cpp" >/dev/null
python3 "$root/tools/gen_codetable.py" "$out/data" >/dev/null
python3 "$root/tools/gen_officer_names.py" "$out/data/officer_names.cpp" >/dev/null
python3 "$root/tools/gen_icons.py" "$out/icons" >/dev/null
status=0
compare() {  # generated file, committed file
  local shown=${2#"$root/"}
  if cmp -s "$1" "$2"; then echo "same: $shown"; else echo "differs: $shown"; status=1; fi
}
for f in "$out"/data/*; do compare "$f" "$root/data/$(basename "$f")"; done
mkdir "$out/tidewatch" && python3 "$root/tools/gen_tidewatch_tables.py" "$out/tidewatch" && for f in "$out"/tidewatch/*; do compare "$f" "$root/data/tidewatch/$(basename "$f")"; done
for f in "$out"/icons/*.ico; do
  name=$(basename "$f" .ico)
  compare "$f" "$root/$name/$name.ico"
done
python3 "$root/tests/check_icons.py" "$root" || status=1
exit $status
