#!/usr/bin/env bash
# The tables under data/ are generated and committed; the generators must
# still produce them byte for byte from the published mappings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 "$root/tools/gen_codepages.py" "$out/codepages.cpp" >/dev/null
python3 "$root/tools/gen_codetable.py" "$out" >/dev/null
python3 "$root/tools/gen_officer_names.py" "$out/officer_names.cpp" >/dev/null
status=0
for f in "$out"/*; do
  name=$(basename "$f")
  if cmp -s "$f" "$root/data/$name"; then echo "same: data/$name"; else echo "differs: data/$name"; status=1; fi
done
exit $status
