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
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DBRIVOLA_SANITIZE=address,undefined \
  -DBRIVOLA_FUZZ=ON -DBRIVOLA_GUI=OFF -DBRIVOLA_BENCH=OFF >/dev/null
cmake --build "$build" --target brivola-fuzzers -j"$(nproc)"

shopt -s nullglob
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ran=0
for target in "$build"/fuzz/fuzz-*; do
  [ -x "$target" ] || continue
  name=${target##*/fuzz-}
  # libFuzzer adds what it finds to the first corpus folder: a scratch copy,
  # so the checked-in seeds stay as they are.
  corpus="$scratch/$name"
  mkdir -p "$corpus"
  seeds="fuzz/corpus/${name,}"
  if [ -d "$seeds" ]; then
    cp -r "$seeds"/. "$corpus"/
  fi
  echo "fuzz: $name for ${seconds}s"
  # Run from the scratch folder: the code under test writes its log file
  # into the current directory, which must not be the source tree.
  if ! (cd "$scratch" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1 "$root/$target" -max_total_time="$seconds" -max_len=16384 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$root/$build/" "$corpus" \
    >"$scratch/$name.log" 2>&1); then
    cat "$scratch/$name.log" >&2
    echo "fuzz: $name failed; the failing input is saved in $build/" >&2
    exit 1
  fi
  grep -E '^Done|stat::number_of_executed_units' "$scratch/$name.log" || true
  ran=$((ran + 1))
done
if [ "$ran" -eq 0 ]; then
  echo "fuzz: no fuzz target was built in $build/fuzz/" >&2
  exit 1
fi
