#!/usr/bin/env bash
# Starts a whole Majlis cluster on this machine, or stops it: PostgreSQL in a scratch
# folder, Redis, two majlis-backend on that PostgreSQL behind haproxy, and three
# majlis-roomd sharing their room directory in Redis. Everything listens on loopback.
#
#   scripts/cluster.sh start   # prints the settings to point the game at
#   scripts/cluster.sh stop    # stops every process and removes the folder
#
# MAJLIS_CLUSTER_DIR   the scratch folder (default: $TMPDIR/majlis-cluster)
# MAJLIS_CLUSTER_PORT  the first of seven ports (default 7400): haproxy, the two backends,
#                      Redis, the three room nodes
# MAJLIS_BUILD_DIR     where the servers are (default build/release, built first)
set -euo pipefail
cd "$(dirname "$0")/.."

dir=${MAJLIS_CLUSTER_DIR:-${TMPDIR:-/tmp}/majlis-cluster}
base=${MAJLIS_CLUSTER_PORT:-7400}
build=${MAJLIS_BUILD_DIR:-build/release}
proxy_port=$base
backend_ports=($((base + 1)) $((base + 2)))
redis_port=$((base + 3))
room_ports=($((base + 4)) $((base + 5)) $((base + 6)))

pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
# PostgreSQL refuses to run as root; root runs it as the package's own user.
as_owner=()
[ "$(id -u)" -ne 0 ] || as_owner=(runuser -u postgres --)
pg() { "${as_owner[@]}" "$pgbin/$@"; }

# launch NAME COMMAND...: runs COMMAND in its own session, its output in NAME.log and
# its process id in the list `stop` goes through.
launch() {
  local name=$1
  shift
  setsid "$@" >"$dir/$name.log" 2>&1 </dev/null &
  echo "$! $name" >>"$dir/pids"
}

# wait_for NAME TEXT: waits up to ten seconds for TEXT in NAME.log.
wait_for() {
  for _ in $(seq 100); do
    grep -q "$2" "$dir/$1.log" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "cluster.sh: $1 did not start; the end of $dir/$1.log:" >&2
  tail -n 20 "$dir/$1.log" >&2 || true
  return 1
}

stop() {
  [ -d "$dir" ] || { echo "cluster.sh: no cluster in $dir"; return 0; }
  if [ -f "$dir/pids" ]; then
    # The newest first: the room nodes and backends leave Redis and PostgreSQL tidy.
    tac "$dir/pids" | while read -r pid name; do
      kill "$pid" 2>/dev/null || continue
      for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    done
  fi
  if [ -d "$dir/pg/data" ]; then pg pg_ctl -D "$dir/pg/data" -m fast stop >/dev/null 2>&1 || true; fi
  rm -rf "$dir"
  echo "cluster.sh: stopped"
}

start() {
  if [ -d "$dir" ]; then
    echo "cluster.sh: $dir exists; run 'scripts/cluster.sh stop' first" >&2
    exit 1
  fi
  [ -x "$pgbin/initdb" ] || { echo "cluster.sh: PostgreSQL is not installed (scripts/deps.sh)" >&2; exit 1; }
  if [ -z "${MAJLIS_BUILD_DIR:-}" ]; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
    scripts/deps.sh
    cmake --preset release >/dev/null
    cmake --build --preset release --target majlis-backend majlis-roomd
  fi
  mkdir -p "$dir/pg" "$dir/redis" "$dir/pictures"
  # Every connection through haproxy and the servers needs descriptors.
  ulimit -n "$(ulimit -Hn)"
  trap 'echo "cluster.sh: start failed; stopping what started" >&2; stop' ERR

  # PostgreSQL: a Unix socket in the scratch folder only, no TCP.
  [ ${#as_owner[@]} -eq 0 ] || chown postgres "$dir/pg"
  pg initdb -D "$dir/pg/data" -U majlis -A trust -E UTF8 >"$dir/initdb.log" 2>&1
  pg pg_ctl -D "$dir/pg/data" -l "$dir/pg/server.log" -w -t 60 \
    -o "-c listen_addresses= -k $dir/pg -c max_connections=200" start >/dev/null
  local db="postgresql://majlis@/postgres?host=$dir/pg"

  launch redis redis-server --bind 127.0.0.1 --port "$redis_port" --dir "$dir/redis" --save "" \
    --appendonly no
  wait_for redis "Ready to accept connections"

  local servers=""
  for i in 0 1; do
    launch "backend$i" "$build/server/backend/majlis-backend" --bind 127.0.0.1 \
      --port "${backend_ports[$i]}" --db "$db" --pictures "$dir/pictures"
    wait_for "backend$i" "^listening "
    servers+="  server backend$i 127.0.0.1:${backend_ports[$i]} check"$'\n'
  done
  cat >"$dir/haproxy.cfg" <<CFG
global
  maxconn 4000
defaults
  mode http
  timeout connect 5s
  timeout client 60s
  timeout server 60s
frontend majlis
  bind 127.0.0.1:$proxy_port
  default_backend backends
backend backends
  balance roundrobin
  option httpchk GET /api/leaderboard/top/1
$servers
CFG
  haproxy -c -q -f "$dir/haproxy.cfg"
  launch haproxy haproxy -db -f "$dir/haproxy.cfg"
  local up=""
  for _ in $(seq 100); do
    if curl -sf -o /dev/null "http://127.0.0.1:$proxy_port/api/leaderboard/top/1"; then up=1; break; fi
    sleep 0.1
  done
  [ -n "$up" ] || { echo "cluster.sh: haproxy did not start; see $dir/haproxy.log" >&2; false; }

  for i in 0 1 2; do
    launch "roomd$i" "$build/server/room/majlis-roomd" --bind 127.0.0.1 --port "${room_ports[$i]}" \
      --region "node$i" --redis "127.0.0.1:$redis_port" --advertise "ws://127.0.0.1:${room_ports[$i]}"
    wait_for "roomd$i" "^listening "
  done
  trap - ERR

  echo "cluster.sh: running in $dir (logs there; 'scripts/cluster.sh stop' ends it)"
  echo "export MAJLIS_BACKEND_URL=http://127.0.0.1:$proxy_port"
  echo "export MAJLIS_ROOM_SERVER=ws://127.0.0.1:${room_ports[0]}"
  echo "# every room node serves any room: ws://127.0.0.1:${room_ports[1]} and ws://127.0.0.1:${room_ports[2]} too"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *)
    echo "usage: scripts/cluster.sh start|stop" >&2
    exit 2
    ;;
esac
