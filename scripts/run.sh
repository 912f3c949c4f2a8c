#!/usr/bin/env bash
# Sets up the machine, builds the game in a folder of its own (build/run, so
# that running the game and running the tests never rebuild each other's
# trees) and starts it; arguments are passed to the program.
# Without a display it says so, starts the game on a virtual display (Xvfb)
# with a fresh data folder for a few seconds, answers the first-start Option
# dialog, saves a screenshot of the dealt table and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRIVOLA_BENCH=OFF >/dev/null
cmake --build build/run -j"$(nproc)" --target brivola
game=build/run/app/brivola

if [ -n "${DISPLAY:-}" ]; then
  exec "$game" "$@"
fi

echo "run: no display (DISPLAY is not set); starting the game on a virtual display for a few seconds"
display=
for n in $(seq 99 299); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    display=$n
    break
  fi
done
if [ -z "$display" ]; then
  echo "run: no free display number for Xvfb" >&2
  exit 1
fi
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
data=$(mktemp -d)
game_pid=
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.05
done
export DISPLAY=":$display"
APPDATA="$data" "$game" "$@" &
game_pid=$!
# A fresh data folder means a first start: the Option dialog asks for the
# settings; OK takes the proposed ones and the first hand is dealt.
for _ in $(seq 100); do
  option=$(xdotool search --onlyvisible --name '^Option$' 2>/dev/null | head -n 1 || true)
  [ -n "$option" ] && break
  sleep 0.1
done
if [ -n "$option" ]; then
  xdotool windowfocus --sync "$option" >/dev/null 2>&1 || true
  xdotool key Return
fi
sleep 3
shot="$PWD/build/run/brivola-table.png"
import -window root "$shot"
echo "run: screenshot of the dealt table: $shot"
