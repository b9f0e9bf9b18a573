#!/bin/bash
# Builds build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the unit tests there (the "server" tests need no second run).
# Undefined behaviour aborts the test (-fno-sanitize-recover). Leak detection
# is off: LeakSanitizer's own thread tracer crashes at exit, now and then,
# while the embedded Firebird engine's threads wind down, and what it does
# report comes from the Firebird client's converters.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
NORVALE_BUILD_DIR=build-asan NORVALE_BENCH=0 NORVALE_WERROR=0 "$root/scripts/build.sh" -DNORVALE_SANITIZE=ON

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$root/build-asan"
ctest --output-on-failure -L unit -j "$(nproc)" --timeout 900
