#!/usr/bin/env bash
# Installs what is missing, builds the test build (with the address and undefined
# behaviour sanitizers), checks that the install list covers every package the
# configure step loaded, and runs every test: the window tests that need a desktop
# in an X session with a window manager that this script starts and stops. Then the
# tests of the threaded code run once more, built with the thread sanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" test
"$root/scripts/build.sh" tsan
"$root/scripts/check-deps.sh" "$root/build/test"
cd "$root/build/test"
"$root/scripts/xsession.sh" ctest --output-on-failure -j "$(nproc)"
cd "$root/build/tsan"
ctest --output-on-failure -j "$(nproc)"
