#!/bin/bash
# Builds build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the unit tests there (the "server" tests need no second run).
# Undefined behaviour aborts the test (-fno-sanitize-recover); leaks fail it,
# but for those of the Firebird libraries (lsan-suppressions.txt).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
NORVALE_BUILD_DIR=build-asan NORVALE_BENCH=0 NORVALE_WERROR=0 "$root/scripts/build.sh" -DNORVALE_SANITIZE=ON

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$root/build-asan"
# LeakSanitizer's own thread tracer has been seen to crash, rarely, while the
# embedded engine's threads wind down at exit; a test gets a second run for
# that. A fault of ours shows up again on the second run.
ctest --output-on-failure -L unit -j "$(nproc)" --timeout 900 --repeat until-pass:2
