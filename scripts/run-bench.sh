#!/bin/bash
# make bench: builds the benchmarks in Release and runs them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVALE_BENCH=ON >/dev/null
cmake --build "$root/build-bench" --target db_bench
"$root/build-bench/bench/db_bench" "$@"
