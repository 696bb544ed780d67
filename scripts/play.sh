#!/usr/bin/env bash
# Builds the release configuration and starts the game. Extra arguments go to majlis.
#
# Unless MAJLIS_BACKEND_URL or MAJLIS_ROOM_SERVER point the game at other servers, it first
# starts a local majlis-backend (its database in the game's data directory) and a local
# majlis-roomd, both on loopback, and stops them when the game exits. A server that does not
# start leaves the game to play offline.
set -euo pipefail
cd "$(dirname "$0")/.."
# Lets ccache reuse objects built in another clone of the repository.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target majlis majlis-backend majlis-roomd

data="${MAJLIS_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/majlis}"
mkdir -p "$data"
servers=()
stop_servers() {
  for pid in "${servers[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}
trap stop_servers EXIT
trap 'exit 130' INT TERM

# start NAME LOG COMMAND...: runs COMMAND in the background and sets `port` to the port it
# reports ("listening 127.0.0.1:PORT"), or to nothing when it does not start within ten seconds.
start() {
  local name=$1 log=$2
  shift 2
  port=
  "$@" >"$log" 2>&1 &
  local pid=$!
  servers+=("$pid")
  for _ in $(seq 100); do
    port=$(grep -o 'listening 127\.0\.0\.1:[0-9]*' "$log" | head -n 1 | cut -d: -f2 || true)
    [ -n "$port" ] && return
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "play.sh: $name did not start (see $log); the game plays offline" >&2
}

if [ -z "${MAJLIS_BACKEND_URL:-}" ]; then
  start majlis-backend "$data/backend.log" build/release/server/backend/majlis-backend \
    --bind 127.0.0.1 --port 0 --db "$data/backend.sqlite"
  if [ -n "$port" ]; then export MAJLIS_BACKEND_URL="http://127.0.0.1:$port"; fi
fi
if [ -z "${MAJLIS_ROOM_SERVER:-}" ]; then
  start majlis-roomd "$data/roomd.log" build/release/server/room/majlis-roomd \
    --bind 127.0.0.1 --port 0
  if [ -n "$port" ]; then export MAJLIS_ROOM_SERVER="ws://127.0.0.1:$port"; fi
fi
build/release/src/app/majlis "$@"
