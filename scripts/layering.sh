#!/usr/bin/env bash
# Keeps the layering of the source folders one-way: a folder includes headers
# of its own and of the folders listed before it, never of a folder listed
# after it. Tests, benchmarks and fuzz targets sit above everything.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(proto support msg engine net resources gfx platform app tools server)

status=0
for ((rank = 0; rank < ${#layers[@]}; rank++)); do
  folder=${layers[rank]}
  for ((above = rank + 1; above < ${#layers[@]}; above++)); do
    upper=${layers[above]}
    hits=$(git ls-files -z "$folder/*.cpp" "$folder/*.h" |
      xargs -0 -r grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"$upper/" || true)
    if [ -n "$hits" ]; then
      echo "layering: $folder/ must not include $upper/ (it sits above):" >&2
      echo "$hits" >&2
      status=1
    fi
  done
done
exit "$status"
