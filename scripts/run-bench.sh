#!/bin/bash
# make bench: builds the benchmarks in Release and runs them. The articles
# benchmark loads 100,000 articles and 1,000,000 movements the first time
# (a few minutes) and keeps that database next to the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNORVALE_BENCH=ON >/dev/null
# One benchmark program per line; each runs in turn.
benchmarks=(
  articulos_bench
  calculo_bench
  busqueda_articulos_bench
  traida_orden_bench
  impresion_bench
  factura_electronica_bench
  factura_teclas_bench
  contabilizacion_bench
  guardado_factura_bench
  importacion_factura_bench
)
cmake --build "$root/build-bench" --target db_bench "${benchmarks[@]}"
"$root/build-bench/bench/db_bench" "$@"
for b in "${benchmarks[@]}"; do
  "$root/build-bench/bench/$b"
done
