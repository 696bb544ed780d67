#!/usr/bin/env bash
# Runs a command against a PostgreSQL cluster of its own: initdb in a scratch
# folder, a server listening only on a Unix socket there, the command with
# MAJLIS_TEST_POSTGRES set to that socket's folder, then the cluster stopped
# and the folder removed, whatever the command's outcome.
#
#   tests/server/backend/with_postgres.sh COMMAND [ARGS...]
set -euo pipefail

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -x "$bindir/initdb" ] || { echo "with_postgres: PostgreSQL is not installed (scripts/deps.sh)"; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/majlis-postgres-XXXXXX")
# PostgreSQL refuses to run as root; root runs it as the package's own user.
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$scratch"
  as_owner=(runuser -u postgres --)
fi
pg() { "${as_owner[@]}" "$bindir/$@"; }

stop() {
  pg pg_ctl -D "$scratch/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap stop EXIT

pg initdb -D "$scratch/data" -U majlis -A trust -E UTF8 --no-sync >"$scratch/initdb.log" 2>&1 ||
  { cat "$scratch/initdb.log"; exit 1; }
# No TCP at all; a test cluster need not survive a crash, so no fsync either.
pg pg_ctl -D "$scratch/data" -l "$scratch/server.log" -w -t 60 \
  -o "-c listen_addresses= -k $scratch -c fsync=off -c max_connections=400" start >/dev/null ||
  { cat "$scratch/server.log"; exit 1; }

MAJLIS_TEST_POSTGRES="$scratch" "$@"
