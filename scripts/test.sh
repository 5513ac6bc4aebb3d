#!/usr/bin/env bash
# Installs what is missing, builds the test build (with the sanitizers) and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" test
cd "$root/build/test"
ctest --output-on-failure -j "$(nproc)"
