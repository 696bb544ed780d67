#!/usr/bin/env bash
# Prints one SHA-256 line per match transcript of majlis-sim, so that two builds can be
# shown to play byte-identical matches: run it on both and diff the outputs.
# Usage: scripts/transcript-hashes.sh SIM MATCHES FIRST_SEED [majlis-sim options...]
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 SIM MATCHES FIRST_SEED [options...]" >&2; exit 2; }
sim=$1 matches=$2 seed=$3
shift 3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$sim" --matches "$matches" --seed "$seed" --threads 4 --transcripts "$dir" "$@" >/dev/null
(cd "$dir" && sha256sum match-*.jsonl | sort -k2)
