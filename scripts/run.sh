#!/usr/bin/env bash
# Sets up the machine, builds the program and runs its main job.
# Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j"$(nproc)" --target brivola-sim
exec build/release/tools/sim/brivola-sim "$@"
