#!/usr/bin/env bash
# Load test of majlis-backend with wrk (Debian's package): requests per second
# and 99th-percentile latency of the two hottest reads, the own profile by
# token and the top-20 leaderboard, at 100 and at 1,000 keep-alive connections.
# Everything runs on loopback against a fresh database in a temp directory, or
# against the PostgreSQL database DB names (an empty one).
#
#   bench/backend/load.sh [path/to/majlis-backend]
#   DURATION=20s THREADS=8 ACCOUNTS=500 bench/backend/load.sh
#   tests/server/backend/with_postgres.sh sh -c \
#     'DB="postgresql://majlis@/postgres?host=$MAJLIS_TEST_POSTGRES" bench/backend/load.sh'
#   URL=http://127.0.0.1:7400 ACCOUNTS=50 bench/backend/load.sh   # servers already running,
#                                 # for example scripts/cluster.sh's haproxy
set -euo pipefail

BIN=${1:-build/release/server/backend/majlis-backend}
DURATION=${DURATION:-10s}
THREADS=${THREADS:-4}
ACCOUNTS=${ACCOUNTS:-200}
DB=${DB:-}
URL=${URL:-}
CONNECTIONS=(100 1000)

command -v wrk >/dev/null || { echo "wrk is not installed (apt-get install wrk)"; exit 1; }
[ -n "$URL" ] || [ -x "$BIN" ] || { echo "no majlis-backend at $BIN"; exit 1; }
# A thousand connections need a thousand descriptors on both sides.
ulimit -n "$(ulimit -Hn)"

work=$(mktemp -d)
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if [ -n "$URL" ]; then
  base=$URL
else
  # Seeding registers many accounts; a cheap password hash keeps that short and
  # does not touch the reads measured here.
  echo '{"password_ops": 1, "password_mem_kib": 8192}' >"$work/config.json"
  "$BIN" --bind 127.0.0.1 --port 0 --db "${DB:-$work/bench.db}" --pictures "$work/pictures" \
    --config "$work/config.json" >"$work/out" 2>"$work/err" &
  server_pid=$!
  for _ in $(seq 100); do grep -q '^listening ' "$work/out" 2>/dev/null && break; sleep 0.1; done
  port=$(sed -n 's/^listening .*:\([0-9]*\)$/\1/p' "$work/out")
  [ -n "$port" ] || { echo "server did not start"; cat "$work/err"; exit 1; }
  base="http://127.0.0.1:$port"
fi

token=""
for i in $(seq "$ACCOUNTS"); do
  reply=$(curl -s -X POST "$base/api/registerAccount" \
    --data-urlencode "name=Player $i" --data-urlencode "email=p$i@bench.example" \
    --data-urlencode "password=bench-pass-$i")
  t=$(printf '%s' "$reply" | sed -n 's/.*"access_token":"\([^"]*\)".*/\1/p')
  curl -s -X POST "$base/api/updateProfileInfo" -H "Authorization: Bearer $t" \
    --data-urlencode "name=Player $i" --data-urlencode "email=p$i@bench.example" \
    -d "money=$((i * 10))&jewelery=$i&totalMoney=$((i * 20))&products=Card_1,Table_2" \
    -d "league_points=$((i % 37))&winCount=$((i % 11))&loseCount=3&withdrawCount=0" \
    -d "vipExpirayDate=5-3-2030&fcm_token=bench" >/dev/null
  token=${token:-$t}
done

run() {  # name url connections
  local out
  out=$(wrk -t"$THREADS" -c"$3" -d"$DURATION" --latency -H "Authorization: Bearer $token" "$2")
  local rps p99 errors
  rps=$(printf '%s\n' "$out" | awk '/Requests\/sec/ {print $2}')
  p99=$(printf '%s\n' "$out" | awk '$1 == "99%" {print $2}')
  errors=$(printf '%s\n' "$out" | grep -E 'Non-2xx|Socket errors' | tr '\n' ' ' || true)
  printf '%-22s %6s conns  %10s req/s  p99 %8s  %s\n' "$1" "$3" "$rps" "$p99" "$errors"
}

engine=SQLite
[ -z "$DB" ] || engine=PostgreSQL
[ -z "$URL" ] || engine=$URL
echo "majlis-backend load test: $ACCOUNTS accounts, $DURATION per run, wrk with $THREADS threads, on $engine"
for c in "${CONNECTIONS[@]}"; do
  run "GET /api/profileInfo" "$base/api/profileInfo" "$c"
  run "GET leaderboard top 20" "$base/api/leaderboard/top/20" "$c"
done
