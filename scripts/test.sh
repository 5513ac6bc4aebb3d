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
# The thread sanitizer of this compiler needs the address layout it was built
# for: kernels that randomise more address bits than it knows make it stop at
# start-up, so the run goes without address randomisation.
setarch "$(uname -m)" -R ctest --output-on-failure -j "$(nproc)"
