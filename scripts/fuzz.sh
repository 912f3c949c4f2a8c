#!/usr/bin/env bash
# Builds the libFuzzer targets with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang) and runs each for a bounded time, starting from its seed inputs in
# fuzz/corpus/<name>/. A crash, a sanitizer report or a leak fails the script,
# and so does a build without any fuzz target.
#   FUZZ_SECONDS  time per target (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-30}
root=$PWD
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DBRIVOLA_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DBRIVOLA_SANITIZE=address,undefined \
  -DBRIVOLA_FUZZ=ON -DBRIVOLA_GUI=OFF -DBRIVOLA_BENCH=OFF >/dev/null
cmake --build "$build" --target brivola-fuzzers -j"$(nproc)"

shopt -s nullglob
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs one target for the time given, from a scratch copy of its seeds:
# libFuzzer adds what it finds to the first corpus folder, and the checked-in
# seeds stay as they are. It runs from the scratch folder because the code
# under test writes its log file into the current directory, which must not
# be the source tree.
fuzz_one() {
  local target=$1 name=$2
  local corpus="$scratch/$name"
  mkdir -p "$corpus"
  local seeds="fuzz/corpus/${name,}"
  if [ -d "$seeds" ]; then
    cp -r "$seeds"/. "$corpus"/
  fi
  (cd "$scratch" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1 "$root/$target" -max_total_time="$seconds" -max_len=16384 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$root/$build/" "$corpus" \
    >"$scratch/$name.log" 2>&1)
}

# The targets run side by side, each for the whole time: the run takes the
# time of one target, not of all of them.
names=()
pids=()
for target in "$build"/fuzz/fuzz-*; do
  [ -x "$target" ] || continue
  name=${target##*/fuzz-}
  echo "fuzz: $name for ${seconds}s"
  fuzz_one "$target" "$name" &
  names+=("$name")
  pids+=($!)
done
if [ "${#names[@]}" -eq 0 ]; then
  echo "fuzz: no fuzz target was built in $build/fuzz/" >&2
  exit 1
fi
failed=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz: $name"
    grep -E '^Done|stat::number_of_executed_units' "$scratch/$name.log" || true
  else
    cat "$scratch/$name.log" >&2
    echo "fuzz: $name failed; the failing input is saved in $build/" >&2
    failed=1
  fi
done
exit "$failed"
