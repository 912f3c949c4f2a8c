#!/usr/bin/env bash
# Sets up the machine, checks the formatting, builds and runs every test:
#   1. the release build (g++, warnings as errors): all tests and a benchmark smoke run;
#   2. the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer (clang);
#   3. the bus and threading tests under ThreadSanitizer (clang);
#   4. the fuzz targets for a bounded time (clang, libFuzzer), when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
# Runs ctest and keeps its closing count for the summary line at the end.
run_ctest() {
  local out
  out=$(mktemp)
  local status=0
  "$@" 2>&1 | tee "$out" || status=$?
  grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$out" >>"$summary" || true
  rm -f "$out"
  return "$status"
}
common=(-G Ninja -DBRIVOLA_WERROR=ON)
sanitizer_common=("${common[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
                  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DBRIVOLA_GUI=OFF -DBRIVOLA_BENCH=OFF)

echo "== formatting (.clang-format)"
git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror

echo "== layering of the folders"
bash scripts/layering.sh

echo "== release build and tests"
cmake -S . -B build/release "${common[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$jobs"
build/release/bench/brivola-bench --benchmark_min_time=0.01 >/dev/null
run_ctest ctest --test-dir build/release --output-on-failure -j"$jobs"

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan "${sanitizer_common[@]}" -DBRIVOLA_SANITIZE=address,undefined >/dev/null
cmake --build build/asan -j"$jobs" --target unit_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_ctest ctest --test-dir build/asan --output-on-failure -j"$jobs" -L unit

if [ -x scripts/fuzz.sh ]; then
  echo "== fuzz targets"
  bash scripts/fuzz.sh
fi

echo "== bus and threading tests under ThreadSanitizer"
cmake -S . -B build/tsan "${sanitizer_common[@]}" -DBRIVOLA_SANITIZE=thread >/dev/null
cmake --build build/tsan -j"$jobs" --target bus_tests
# Address-space randomisation is turned off for the run: this kernel's wide
# randomisation collides with ThreadSanitizer's fixed memory layout.
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  run_ctest setarch "$(uname -m)" -R ctest --test-dir build/tsan --output-on-failure -j"$jobs" -L bus

# One closing line over the three runs: test programs passed and failed.
awk '{ total += $NF; failed += $(NF - 5) } END { printf "tests: %d passed, %d failed\n", total - failed, failed }' "$summary"
