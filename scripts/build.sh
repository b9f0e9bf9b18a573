#!/bin/bash
# Configures and builds (incremental; ccache when present). Extra arguments
# go to CMake. The build folder is build/ unless NORVALE_BUILD_DIR names
# another; NORVALE_WERROR=1 turns warnings into errors (CI) and
# NORVALE_BENCH=1 builds the benchmarks too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
onoff() { if [ "${1:-0}" = 1 ]; then echo ON; else echo OFF; fi; }
build="$root/${NORVALE_BUILD_DIR:-build}"
cmake -S "$root" -B "$build" -G Ninja \
  -DNORVALE_WERROR="$(onoff "${NORVALE_WERROR:-0}")" -DNORVALE_BENCH="$(onoff "${NORVALE_BENCH:-0}")" \
  "$@" >/dev/null
cmake --build "$build"
