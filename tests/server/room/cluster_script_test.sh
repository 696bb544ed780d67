#!/usr/bin/env bash
# scripts/cluster.sh start, then stop: the two backends answer through haproxy,
# the three room nodes are registered in Redis, and stop leaves no process and
# no folder behind.
#
#   tests/server/room/cluster_script_test.sh REPOSITORY BUILD_DIR
set -euo pipefail
repo=$1
export MAJLIS_BUILD_DIR=$2
export MAJLIS_CLUSTER_DIR
MAJLIS_CLUSTER_DIR=$(mktemp -d -u "${TMPDIR:-/tmp}/majlis-cluster-test-XXXXXX")
# Seven ports from a base nobody listens on, below the ephemeral range, where the
# other tests' servers and connections take their ports.
port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
ephemeral=$(cut -f1 /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || echo 32768)
for _ in $(seq 50); do
  base=$((20000 + (RANDOM % ((ephemeral - 20010) / 10)) * 10))
  free=1
  for p in $(seq "$base" $((base + 6))); do port_free "$p" || free=""; done
  [ -n "$free" ] && break
done
export MAJLIS_CLUSTER_PORT=$base
cluster() { "$repo/scripts/cluster.sh" "$@"; }
trap 'cluster stop >/dev/null 2>&1 || true' EXIT

fail() {
  echo "cluster_script_test: $*"
  exit 1
}
out=$(cluster start) || fail "start failed: $out"
grep -q "export MAJLIS_BACKEND_URL=http://127.0.0.1:$base" <<<"$out" || fail "no backend URL in: $out"
grep -q "export MAJLIS_ROOM_SERVER=ws://127.0.0.1:$((base + 4))" <<<"$out" || fail "no room URL in: $out"
pids=$(awk '{print $1}' "$MAJLIS_CLUSTER_DIR/pids")
for _ in 1 2 3 4; do
  code=$(curl -s -o /dev/null -w '%{http_code}' "http://127.0.0.1:$base/api/leaderboard/top/1")
  [ "$code" = 200 ] || fail "haproxy answered $code"
done
nodes=$(redis-cli -p $((base + 3)) scard majlis:nodes)
[ "$nodes" = 3 ] || fail "$nodes room nodes in Redis"

cluster stop >/dev/null
for pid in $pids; do
  ! kill -0 "$pid" 2>/dev/null || fail "process $pid still runs after stop"
done
[ ! -e "$MAJLIS_CLUSTER_DIR" ] || fail "$MAJLIS_CLUSTER_DIR is still there"
! pgrep -f "$MAJLIS_CLUSTER_DIR/pg" >/dev/null || fail "PostgreSQL still runs"
echo "cluster_script_test: passed"
