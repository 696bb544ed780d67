#!/usr/bin/env bash
# Builds the release configuration and starts the game. Extra arguments go to majlis.
set -euo pipefail
cd "$(dirname "$0")/.."
# Lets ccache reuse objects built in another clone of the repository.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target majlis
exec build/release/src/app/majlis "$@"
