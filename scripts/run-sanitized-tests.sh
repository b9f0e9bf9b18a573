#!/bin/bash
# Builds build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the unit tests there (the "server" tests need no second run).
# Undefined behaviour aborts the test (-fno-sanitize-recover); leaks fail it,
# but for those of the Firebird libraries (lsan-suppressions.txt).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
NORVALE_BUILD_DIR=build-asan NORVALE_BENCH=0 NORVALE_WERROR=0 "$root/scripts/build.sh" -DNORVALE_SANITIZE=ON

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
# use_tls=0: LeakSanitizer's tracer reads the dynamic thread-local blocks of
# the engine's plugins after they are unloaded and crashes (signal 11) at exit,
# often under load. Heap reachable only from thread-local storage then looks
# leaked; the libraries' share of that is suppressed by name.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0:use_tls=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$root/build-asan"
ctest --output-on-failure -L unit -j "$(nproc)" --timeout 900
