#!/bin/bash
# make bench: builds the benchmarks in Release and runs them. The articles
# benchmark loads 100,000 articles and 1,000,000 movements the first time
# (a few minutes) and keeps that database next to the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVALE_BENCH=ON >/dev/null
cmake --build "$root/build-bench" --target db_bench articulos_bench calculo_bench busqueda_articulos_bench guardado_factura_bench
"$root/build-bench/bench/db_bench" "$@"
"$root/build-bench/bench/articulos_bench"
"$root/build-bench/bench/calculo_bench"
"$root/build-bench/bench/busqueda_articulos_bench"
"$root/build-bench/bench/guardado_factura_bench"
