#!/bin/bash
# Builds the reader's fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build/fuzz and runs it for the given number
# of seconds (300 by default), seeded with the sample files. New inputs land
# in build/fuzz/corpus; findings in build/fuzz/hallazgos.
set -euo pipefail
root="$(cd "$(dirname "$0")/../../../.." && pwd)"
seconds="${1:-300}"
out="$root/build/fuzz"
mkdir -p "$out/corpus" "$out/hallazgos"
if [ ! -f "$out/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$out" -G Ninja -DNORVALE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$out" --target lector_fuzz
cd "$out/hallazgos"
"$out/src/purchasing/einvoice/lector_fuzz" -max_total_time="$seconds" -max_len=262144 -rss_limit_mb=4096 \
  -timeout=20 "$out/corpus" "$root/src/purchasing/einvoice/testdata" 2>&1 | tail -n 25
echo "corpus: $(find "$out/corpus" -type f | wc -l) entradas"
