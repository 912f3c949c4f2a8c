#!/usr/bin/env bash
# Starts a local Redis and N game server nodes joined through it, all on free
# loopback ports, for tests and trials:
#   bash scripts/cluster.sh [N] [BUILD_DIR]     (N = 3, BUILD_DIR = build/release)
# NODE_FLAGS adds flags to every node (for example "--referee off"). Prints
# Redis's address and process id and each node's game and web ports, keeps
# their logs in a temporary folder (printed), and stops everything on Ctrl-C,
# SIGTERM, or when any of them ends.
set -euo pipefail
cd "$(dirname "$0")/.."
nodes=${1:-3}
build=${2:-build/release}
server="$build/server/brivola-server"
[ -x "$server" ] || { echo "cluster: no $server (build first)" >&2; exit 1; }
command -v redis-server >/dev/null || { echo "cluster: redis-server is not installed (scripts/setup.sh installs it)" >&2; exit 1; }

work=$(mktemp -d)
pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop EXIT INT TERM

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
# Waits until the file holds a line matching the pattern (the program's own
# announcement), at most 10 s.
wait_for() {
  for _ in $(seq 100); do
    grep -q "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "cluster: no '$2' in $1" >&2
  exit 1
}

redis_port=$(free_port)
redis-server --port "$redis_port" --bind 127.0.0.1 --save "" --appendonly no \
  --dir "$work" >"$work/redis.log" 2>&1 &
pids+=($!)
wait_for "$work/redis.log" "Ready to accept connections"
echo "redis 127.0.0.1:$redis_port pid ${pids[-1]}"

for i in $(seq 1 "$nodes"); do
  "$server" --port 0 --web-port 0 --listen 127.0.0.1 --public-host 127.0.0.1 \
    --redis "127.0.0.1:$redis_port" --node-name "n$i" ${NODE_FLAGS:-} >"$work/n$i.log" 2>&1 &
  pids+=($!)
  wait_for "$work/n$i.log" "joined the cluster"
  ports=$(grep -o "game port [0-9]*, web port [0-9]*" "$work/n$i.log")
  echo "node n$i: $ports"
done
echo "logs in $work; Ctrl-C stops the cluster"
wait -n
