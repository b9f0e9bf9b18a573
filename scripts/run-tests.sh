#!/bin/bash
# make test: installs what is missing, builds, starts the loopback Firebird
# server for the "server" tests, runs every test and stops the server again,
# also on failure.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"

source "$root/scripts/test-server.sh"
trap stop_test_server EXIT
start_test_server

jobs="$(nproc)"
cd "$root/build"
ctest --output-on-failure -j "$jobs" --timeout 600
