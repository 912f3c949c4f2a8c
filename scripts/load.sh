#!/usr/bin/env bash
# Measures the game server with brivola-load on this machine: the descriptor
# limit raised, a server and the two bare relays (Asio, and the epoll one,
# the practical ceiling) started on free loopback ports.
#   1. memory per idle connection: CONNECTIONS connections (default 10000)
#      open and registered at once, 100 tables playing among them;
#   2. relayed messages per second at full speed, server against both relays;
#   3. relay latency at RATE moves per second (default 2000) and at
#      HIGH_RATE (default 20000), server against both relays;
#   4. churn: CONNECTIONS users connected, CHURN sign-ins a second (default
#      20) whose names enter the lobby list, relay latency at RATE and the
#      server's processor time (scripts/churn.py).
# Build first: cmake --build build/release --target brivola-server brivola-load brivola-relay
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build/release}
connections=${CONNECTIONS:-10000}
rate=${RATE:-2000}
high_rate=${HIGH_RATE:-20000}
churn=${CHURN:-20}
seconds=${SECONDS_PER_RUN:-5}
ulimit -n "$(ulimit -Hn)"

scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

# Starts a program in the background; sets `port` to the port it reports.
start() {
  local log=$1 pattern=$2
  shift 2
  "$@" >"$log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    if port=$(grep -oE "$pattern [0-9]+" "$log" | grep -oE '[0-9]+$'); then
      return
    fi
    sleep 0.1
  done
  echo "load: $* did not start" >&2
  exit 1
}

# brivola-load's moves are not a game: the referee is off, so the server is
# measured as a relay beside the bare one.
start "$scratch/server.log" "game port" "$build/server/brivola-server" --port 0 --web-port 0 \
  --listen 127.0.0.1 --max-connections $((connections + 100)) --referee off \
  --max-unregistered-per-address $((connections + 100)) --max-registered-per-address $((connections + 100))
server_port=$port
server_pid=${pids[-1]}
start "$scratch/relay.log" "relay port" "$build/tools/load/brivola-relay" 0
relay_port=$port
relay_pid=${pids[-1]}
start "$scratch/epoll.log" "relay port" "$build/tools/load/brivola-relay" --epoll 0
epoll_port=$port
epoll_pid=${pids[-1]}
load="$build/tools/load/brivola-load"

echo "== $connections connections, memory per idle connection"
"$load" --port "$server_port" --connections "$connections" --tables 100 --seconds "$seconds" \
  --rate "$rate" --server-pid "$server_pid"
echo "== churn: $connections connections, $churn list-changing sign-ins a second, $rate moves/s"
python3 scripts/churn.py "$server_port" "$server_pid" "$((seconds + 5))" "$churn" &
churn_pid=$!
"$load" --port "$server_port" --connections "$connections" --tables 100 --seconds "$seconds" \
  --rate "$rate" --server-pid "$server_pid"
wait "$churn_pid"
# Each run also gives the relay's processor time per relayed message: when
# the load tool, not the relay, is the limit, that is what tells them apart.
echo "== full speed: game server"
"$load" --port "$server_port" --connections 400 --tables 100 --seconds "$seconds" \
  --server-pid "$server_pid"
echo "== full speed: bare Asio relay"
"$load" --port "$relay_port" --bare --connections 400 --tables 100 --seconds "$seconds" \
  --server-pid "$relay_pid"
echo "== full speed: epoll relay"
"$load" --port "$epoll_port" --bare --connections 400 --tables 100 --seconds "$seconds" \
  --server-pid "$epoll_pid"
for r in "$rate" "$high_rate"; do
  echo "== $r moves/s: game server"
  "$load" --port "$server_port" --connections 400 --tables 100 --seconds "$seconds" --rate "$r" \
    --server-pid "$server_pid"
  echo "== $r moves/s: bare Asio relay"
  "$load" --port "$relay_port" --bare --connections 400 --tables 100 --seconds "$seconds" \
    --rate "$r" --server-pid "$relay_pid"
  echo "== $r moves/s: epoll relay"
  "$load" --port "$epoll_port" --bare --connections 400 --tables 100 --seconds "$seconds" \
    --rate "$r" --server-pid "$epoll_pid"
done
