#!/usr/bin/env bash
# Measures play across server nodes against one server, in the same run, with
# brivola-load (moves are not a game: the referee is off everywhere):
#   1. RATE moves/s (default 2000), 400 connections, 100 tables: first on a
#      single server without Redis, then spread over three nodes joined
#      through Redis (each table's four seats on three nodes); relayed
#      messages per second, latency median/p99/max, and Redis's processor
#      time per move played across the nodes (counted from the seating's end);
#   2. the same at full speed;
#   3. CONNECTIONS (default 15000) connections held by the three nodes together.
# Build first: cmake --build build/release --target brivola-server brivola-load
set -euo pipefail
cd "$(dirname "$0")/.."
ulimit -n "$(ulimit -Hn)"
build=${BUILD:-build/release}
load="$build/tools/load/brivola-load"
rate=${RATE:-2000} connections=${CONNECTIONS:-15000} seconds=${SECONDS_PER_RUN:-5}
limits="--max-connections 20000 --max-unregistered-per-address 20000 --max-registered-per-address 20000"

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

"$build/server/brivola-server" --port 0 --web-port 0 --listen 127.0.0.1 --referee off $limits \
  >"$scratch/single.log" 2>&1 &
pids+=($!)
NODE_FLAGS="--referee off $limits" bash scripts/cluster.sh 3 "$build" >"$scratch/cluster.out" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
  grep -q "game port" "$scratch/single.log" && grep -q "Ctrl-C" "$scratch/cluster.out" && break
  sleep 0.1
done
single=$(grep -oE "game port [0-9]+" "$scratch/single.log" | grep -oE '[0-9]+$')
nodes=$(grep -oE "n[0-9]: game port [0-9]+" "$scratch/cluster.out" | grep -oE '[0-9]+$' | paste -sd,)
redis_pid=$(grep -oE "^redis .* pid [0-9]+" "$scratch/cluster.out" | grep -oE '[0-9]+$')
[ -n "$single" ] && [ -n "$nodes" ] && [ -n "$redis_pid" ] || {
  echo "cluster_load: the servers did not start" >&2
  cat "$scratch/single.log" "$scratch/cluster.out" >&2
  exit 1
}

# Processor time of a process in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

for pace in "--rate $rate" ""; do
  label=${pace:-"--window 8 (full speed)"}
  echo "== $label: one server"
  "$load" --port "$single" --connections 400 --tables 100 --seconds "$seconds" $pace
  echo "== $label: three nodes ($nodes) through Redis"
  # Redis's processor time from the tables' seating to the end of the play.
  "$load" --ports "$nodes" --connections 400 --tables 100 --seconds "$seconds" $pace \
    >"$scratch/run" 2>"$scratch/progress" &
  load_pid=$!
  until grep -q "tables seated" "$scratch/progress" || ! kill -0 "$load_pid" 2>/dev/null; do
    sleep 0.05
  done
  before=$(ticks "$redis_pid")
  wait "$load_pid"
  after=$(ticks "$redis_pid")
  cat "$scratch/progress" "$scratch/run"
  moves=$(grep -oE "^moves [0-9]+" "$scratch/run" | grep -oE '[0-9]+')
  awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v m="$moves" 'BEGIN {
    printf "redis processor time %.2f s over %d moves (and a second before them): %.1f us a move\n",
      t / hz, m, m ? t / hz / m * 1e6 : 0 }'
done
echo "== $connections connections held by the three nodes together"
"$load" --ports "$nodes" --connections "$connections" --tables 100 --seconds 2 --rate 200
