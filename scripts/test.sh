#!/usr/bin/env bash
# Sets up the machine, checks the formatting, builds and runs every test:
#   1. the formatting check (the pinned clang-format) and the folders' layering;
#   2. the release build (g++, warnings as errors): all tests, whole online
#      games between the game server and bots (scripts/e2e.py), the same
#      across three nodes joined through Redis (scripts/cluster_e2e.py), and a bounded
#      benchmark smoke run;
#   3. the unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer (clang);
#   4. the fuzz targets for a bounded time (clang, libFuzzer);
#   5. the unit tests again under ThreadSanitizer (clang).
# Every stage runs or the script fails saying why; nothing is skipped. A failed
# test run does not stop the later stages; the last line counts the test
# programs of the three ctest runs, and the script fails if any failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
# The formatting is checked with one clang-format version: another version
# formats some constructs differently.
clang_format=clang-format-14
bench_seconds=120
summary=$(mktemp)
skipped=$(mktemp)
failed_runs=0
trap 'rm -f "$summary" "$skipped"' EXIT

fail() {
  echo "test: $*" >&2
  exit 1
}
# Runs ctest and keeps its closing count for the summary line at the end, and
# the tests that skipped themselves; a run that finds no tests fails
# (--no-tests=error) rather than counting nothing.
run_ctest() {
  local out
  out=$(mktemp)
  local status=0
  "$@" --no-tests=error 2>&1 | tee "$out" || status=$?
  if ! grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$out" >>"$summary"; then
    echo "test: ctest ended without its count of passed and failed tests" >&2
    status=1
  fi
  grep -E '^\s+[0-9]+ - .+ \((Skipped|Disabled)\)$' "$out" >>"$skipped" || true
  rm -f "$out"
  if [ "$status" -ne 0 ]; then
    failed_runs=$((failed_runs + 1))
  fi
}
common=(-G Ninja -DBRIVOLA_WERROR=ON)
# The sanitizer builds keep line tables only: their reports still name file
# and line, and the builds compile faster than with full debug information.
sanitizer_common=("${common[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug
                  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" -DBRIVOLA_GUI=OFF
                  -DBRIVOLA_BENCH=OFF)

echo "== formatting (.clang-format, $clang_format)"
command -v "$clang_format" >/dev/null || fail "$clang_format is not installed (scripts/setup.sh installs it)"
git ls-files -z '*.cpp' '*.h' | xargs -0 -r "$clang_format" --dry-run --Werror

echo "== layering of the folders"
bash scripts/layering.sh

echo "== release build and tests"
# Optimised like the program's own build but without debug information, which
# would make g++ take about half as long again over the whole tree.
cmake -S . -B build/release "${common[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build build/release -j"$jobs"
run_ctest ctest --test-dir build/release --output-on-failure -j"$jobs"

echo "== end-to-end online games (brivola-server, brivola-bot and a window on loopback)"
if ! python3 scripts/e2e.py build/release --window; then
  echo "test: the end-to-end online games failed" >&2
  failed_runs=$((failed_runs + 1))
fi

echo "== end-to-end games across three server nodes joined through Redis"
if ! python3 scripts/cluster_e2e.py build/release; then
  echo "test: the end-to-end games across nodes failed" >&2
  failed_runs=$((failed_runs + 1))
fi

echo "== benchmark smoke run (at most ${bench_seconds}s)"
bench_status=0
timeout "$bench_seconds" build/release/bench/brivola-bench --benchmark_min_time=0.01 >/dev/null ||
  bench_status=$?
[ "$bench_status" -ne 124 ] || fail "the benchmark smoke run took longer than ${bench_seconds}s"
[ "$bench_status" -eq 0 ] || fail "the benchmark smoke run failed (exit status $bench_status)"

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan "${sanitizer_common[@]}" -DBRIVOLA_SANITIZE=address,undefined >/dev/null
cmake --build build/asan -j"$jobs" --target unit_tests
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_ctest ctest --test-dir build/asan --output-on-failure -j"$jobs" -L unit

echo "== fuzz targets"
[ -f scripts/fuzz.sh ] || fail "scripts/fuzz.sh is missing"
bash scripts/fuzz.sh || fail "the fuzz run failed"

echo "== unit tests under ThreadSanitizer"
cmake -S . -B build/tsan "${sanitizer_common[@]}" -DBRIVOLA_SANITIZE=thread >/dev/null
cmake --build build/tsan -j"$jobs" --target unit_tests
# Address-space randomisation is turned off for the run: this kernel's wide
# randomisation collides with ThreadSanitizer's fixed memory layout.
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  run_ctest setarch "$(uname -m)" -R ctest --test-dir build/tsan --output-on-failure -j"$jobs" -L unit

# A test that skipped itself counts as neither passed nor failed, but is named.
if [ -s "$skipped" ]; then
  echo "test: these tests did not run:"
  cat "$skipped"
fi
# One closing line over the three runs: test programs passed and failed.
awk -v skipped="$(wc -l <"$skipped")" '{ total += $NF; failed += $(NF - 5) }
  END { printf "tests: %d passed, %d failed\n", total - failed - skipped, failed }' "$summary"
[ "$failed_runs" -eq 0 ]
