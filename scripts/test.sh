#!/usr/bin/env bash
# Builds the dev configuration (sanitizers on) and runs the whole test suite.
# Extra arguments go to ctest (for example: -L unit).
set -euo pipefail
cd "$(dirname "$0")/.."
# Lets ccache reuse objects built in another clone of the repository.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
scripts/deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev "$@"
