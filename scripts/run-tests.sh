#!/bin/bash
# make test: installs what is missing, checks that no layer includes a layer
# above it, builds, starts a private loopback Firebird server for the
# "server" tests, runs every test and stops the server again, also on
# failure. NORVALE_SANITIZE=1 (make test SANITIZE=1) then runs the unit tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/check-includes.sh"
"$root/scripts/build.sh"

source "$root/scripts/test-server.sh"
trap stop_test_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
start_test_server

# The install script put pdftoppm there: the page tests must not skip.
export NORVALE_REQUIRE_PDFTOPPM=1
jobs="$(nproc)"
(cd "$root/build" && ctest --output-on-failure -j "$jobs" --timeout 600)
stop_test_server

if [ "${NORVALE_SANITIZE:-0}" = 1 ]; then
  "$root/scripts/run-sanitized-tests.sh"
fi
