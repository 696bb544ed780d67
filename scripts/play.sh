#!/usr/bin/env bash
# Builds the release configuration and starts the game. Extra arguments go to majlis.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target majlis
exec build/release/src/app/majlis "$@"
